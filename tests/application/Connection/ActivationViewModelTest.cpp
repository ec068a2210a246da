/*
 * Tests ActivationViewModel on the screen framework's fakes. describe reduces each published
 * action to a short text and the fixture collects these, so the expectations compare lists of
 * texts. The cases cover the contents loaded, how display requests choose the button, the
 * three-minute start timeout with its E004, a start request that cancels it, the return to the
 * first screen without a selected car, and changing the vehicle while connected.
 */
#include "application/ScreenFramework/ScreenFrameworkTest.h"

#include "Class/UI/Activation/ViewModel/ActivationViewModel.h"

namespace screen_testing {
namespace {

using enum RequiredDisplayId;
using Texts = std::vector<std::string>;

// Any action other than the three handled here maps to "none".
std::string describe(const IActivationViewModel::Action& action)
{
    if (const auto* name = std::get_if<ActivationAction::setConnectionSuccessLabel>(&action))
        return "name: " + name->carName;
    if (const auto* image = std::get_if<ActivationAction::setCarImage>(&action))
        return "image: " + image->carImagePath;
    if (const auto* buttons = std::get_if<ActivationAction::setButtonImage>(&action))
        return buttons->isReceivedParkOut ? "power-on button" : "continue button";
    return "none";
}

class ActivationViewModelTest : public ScreenFrameworkTest {
protected:
    ActivationViewModelTest()
    {
        subscription = viewModel->actionPublisher().sink([this](const auto& action) { published.push_back(describe(action)); });
        // Clearing right after subscribing drops anything delivered on subscription, so each test
        // sees only what its own calls publish.
        published.clear();
    }

    std::shared_ptr<ActivationViewModel> viewModel = make<ActivationViewModel>();
    Texts published;
    rx::Cancellable subscription;
};

TEST_F(ActivationViewModelTest, TheStartRequestChoosesTheButtonAndRepeatedStartsDoNotPushTheScreen)
{
    viewModel->loadScreenContents();
    EXPECT_EQ(published, (Texts{"name: My car", "image: "}));
    published.clear();
    // START_PARK_OUT gives the power-on button and START_PARK_IN the continue button, while
    // SENSING publishes nothing.
    displayData->subject.send(START_PARK_OUT);
    displayData->subject.send(START_PARK_IN);
    displayData->subject.send(SENSING);
    EXPECT_EQ(published, (Texts{"power-on button", "continue button"}));
    // Of the three requests, only SENSING is allowed to transition.
    EXPECT_FALSE(viewModel->transitionEnabled(START_PARK_IN));
    EXPECT_FALSE(viewModel->transitionEnabled(START_PARK_OUT));
    EXPECT_TRUE(viewModel->transitionEnabled(SENSING));
}

TEST_F(ActivationViewModelTest, ThreeMinutesWithoutAStartCloseTheRunWithE004AndWarn)
{
    viewModel->startTimeoutCheck();
    // At 179 s nothing has fired. The timeout fires at exactly 180 s and warns once, with no
    // repeat over the next 10 s.
    time.advance(179.0);
    EXPECT_TRUE(router->calls.empty());
    time.advance(1.0);
    EXPECT_EQ(EventStack::shared().stack(), std::vector<EventCode>{EventCode::E004});
    EXPECT_EQ(router->calls, Texts{"showWarn(timedOutActivation)"});
    time.advance(10.0);
    EXPECT_EQ(router->calls.size(), 1u);
}

TEST_F(ActivationViewModelTest, APressAt179SecondsAsksToStartAndStopsTheTimeOut)
{
    viewModel->startTimeoutCheck();
    time.advance(179.0);
    // A start request one second before the timeout stops it: 60 s later nothing has been routed
    // or recorded.
    viewModel->requestStart();
    time.advance(60.0);
    EXPECT_TRUE(router->calls.empty());
    EXPECT_TRUE(EventStack::shared().stack().empty());
    EXPECT_EQ(userOperations->operations, std::vector<UserOperationKind>{UserOperationKind::REQ_START_TOLVANE{}});
}

TEST_F(ActivationViewModelTest, WithoutASelectedCarTheScreenReturnsToTheFirstScreen)
{
    // Without a selected car, loading publishes nothing and pops to the root at once, and the
    // started timeout routes nothing more over 200 s.
    CarRecordStore::shared().selectedCarRecord.reset();
    viewModel->startTimeoutCheck();
    viewModel->loadScreenContents();
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(router->calls, Texts{"popToRootViewController"});
    time.advance(200.0);
    EXPECT_EQ(router->calls.size(), 1u);
}

// The choice begins the next run, which ends this one first: the car hears the phone finish before
// the link closes there.
TEST_F(ActivationViewModelTest, ChangingTheVehicleLeavesTheRunsEndToTheChoice)
{
    connect();
    viewModel->changeVehicle();
    // The link is still open when the route to the vehicle choice is called.
    EXPECT_TRUE(store->isConnected()) << "not closed before the car heard the end";
    EXPECT_EQ(router->calls, Texts{"showConnectionConfirmation"});
}

} // namespace
} // namespace screen_testing
