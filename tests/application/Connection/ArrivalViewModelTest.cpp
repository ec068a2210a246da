#include "application/ScreenFramework/ScreenFrameworkTest.h"

#include "Class/UI/Arrival/ViewModel/ArrivalViewModel.h"

namespace screen_testing {
namespace {

using Texts = std::vector<std::string>;

class ArrivalViewModelTest : public ScreenFrameworkTest {
protected:
    std::shared_ptr<ArrivalViewModel> viewModel = make<ArrivalViewModel>();
};

TEST_F(ArrivalViewModelTest, ARepeatedArrivalChangesNothingWhileOtherRequestsMoveOnAsAnywhere)
{
    EXPECT_FALSE(viewModel->transition(RequiredDisplayId::REACH_POINT, CauseId::DEF));
    EXPECT_TRUE(router->calls.empty());
    viewModel->transition(RequiredDisplayId::SEL_PARK_IN, CauseId::DEF);
    EXPECT_EQ(router->calls, Texts{"showPlanParkIn"});
}

// The car halts over the get-in screen (its link lost) and then says it is at its end point again
// (the link back): the halt's pop-up goes, the screen stays, and no question is left open for a
// return to ask again. A run that is ending keeps what it has.
TEST_F(ArrivalViewModelTest, AnArrivalToldAgainAfterAHaltTakesItsPopupDownAndKeepsTheScreen)
{
    const struct {
        const char* run;
        bool ending;
        Texts commands;
    } rows[] = {
        {"under way", false, {"removeOtherStack(REACH_POINT, DEF)"}},
        {"ending", true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.run);
        runProgress->begin();
        ActionRecorder recorder{viewModel->baseActionPublisher()};
        viewModel->transition(RequiredDisplayId::HALT, CauseId::BT_LOSS);
        ASSERT_TRUE(runProgress->openQuestion());
        if (row.ending)
            runProgress->beginEnding();
        recorder.takeTexts();

        EXPECT_FALSE(viewModel->transition(RequiredDisplayId::REACH_POINT, CauseId::DEF));
        EXPECT_EQ(recorder.takeTexts(), row.commands);
        EXPECT_TRUE(router->calls.empty());
        EXPECT_EQ(runProgress->openQuestion().has_value(), row.ending);
        runProgress->finish();
    }
}

} // namespace
} // namespace screen_testing
