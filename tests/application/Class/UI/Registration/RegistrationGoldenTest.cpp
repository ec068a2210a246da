/*
 * Renders each screen of the registration flow in turn and compares it with a stored golden image,
 * driving the flow through the fixture it inherits from RegistrationFlowTest. The constructor
 * writes a name file for each unit, then drops and recreates the unit sockets so that they are
 * heard again with those names. The test then selects a terminal, accepts the link, publishes a
 * valid-vehicle display and taps the add button, settling and checking the picture after each
 * step.
 */
#include "RegistrationFlowTest.h"

#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationViewController.h"
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesViewController.h"

#include "platform/ui/GoldenImage.h"
#include "support/ListeningUnitSocket.h"
#include "ui/Button.h"
#include "ui/LayerRenderer.h"

#include <QFile>

namespace screen_testing {
namespace {

// Each registration screen as a person sees it on a 390 x 844 phone.
class RegistrationGoldenTest : public RegistrationFlowTest {
protected:
    RegistrationGoldenTest()
    {
        // The name files must be on disk before the sockets are recreated below.
        describeUnit(kUnit, "Tolvane Vehicle Unit");
        describeUnit("VIN0002", "Garage Unit");
        // The units come back, now with their names.
        unit.reset();
        // The clock runs to idle after the reset and again after both emplaces, so pending work
        // finishes before the next step.
        time.runUntilIdle();
        unit.emplace(folderPath(), kUnit);
        secondUnit.emplace(folderPath(), "VIN0002");
        time.runUntilIdle();
    }

    // The name the unit's accessory reports.
    void describeUnit(const std::string& serial, const std::string& name)
    {
        // Writes <folder>/<serial>.json, for example VIN0002.json holding {"name": "Garage Unit"}.
        // The name is inserted as is, so it has to be valid inside a JSON string.
        QFile description(QString::fromStdString(folderPath() + "/" + serial + ".json"));
        // A fatal assertion here returns from this helper only, not from the caller.
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write(QByteArray::fromStdString("{\"name\": \"" + name + "\"}"));
    }

    ::testing::AssertionResult looksLike(const std::string& golden)
    {
        // Renders the whole window at scale 1, at the test clock's current time, and compares the
        // result with the golden image of that name.
        return uitest::matchesGolden(ui::LayerRenderer(time.now()).renderView(*window, 1), golden);
    }

    // Listens for VIN0002. It is empty until the constructor emplaces it.
    std::optional<testing_support::ListeningUnitSocket> secondUnit;
};

TEST_F(RegistrationGoldenTest, EachScreenOfTheRegistrationRoad)
{
    registerCar("VIN0002", "Garage car");
    openDevices();
    EXPECT_TRUE(looksLike("registration-devices"));

    const auto& terms = store->terms();
    // Finds the VIN0001 terminal by udid rather than assuming its position, because selectTerminal
    // takes its index in the store's list.
    const auto chosen = std::ranges::find_if(terms, [](const auto& terminal) { return terminal->udid() == "VIN0001"; });
    ASSERT_NE(chosen, terms.end());
    // The iterator difference turns the found terminal into that index.
    shown<RegistrationDevicesViewController>()->viewModel->selectTerminal(static_cast<size_t>(chosen - terms.begin()));
    settle();
    EXPECT_TRUE(looksLike("connecting-for-registration"));

    acceptLink();
    publish(RequiredDisplayId::VALID_VEHICLE, CauseId::DEF);
    settle();
    EXPECT_TRUE(looksLike("registration-completed"));

    shown<ConnectionCompletionForRegistrationViewController>()->addButton->tap();
    settle();
    EXPECT_TRUE(looksLike("registration-default-picture"));
}

} // namespace
} // namespace screen_testing
