/*
 * Tests the shared Application's state machine by recording the delegate's entries and the posted
 * notices in one list. The fixture resets the shared instance before and after each test and
 * installs a Delegate that appends "... entry" lines. It also adds one observer for each notice,
 * and that observer appends the notice's name. takeEvents hands the list over and empties it, so
 * each step of a test compares only its own events. A separate test checks which addresses openURL
 * hands to the URL opener.
 */
#include "foundation/NotificationCenter.h"
#include "foundation/VirtualTime.h"
#include "ui/Application.h"
#include "ui/IApplicationDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ui::Application;
using ui::ApplicationState;

// Records the delegate entries and the notices in the order they happen.
class ApplicationTest : public ::testing::Test {
protected:
    // Each entry appends to the fixture's list. Launch returns true, so launching succeeds.
    class Delegate final : public ui::IApplicationDelegate {
    public:
        explicit Delegate(std::vector<std::string>& events) : events_(events) {}
        bool applicationDidFinishLaunching(Application&) override { return record("launch entry", true); }
        std::shared_ptr<ui::Window> window() override { return nullptr; }
        void applicationWillResignActive(Application&) override { record("resign entry"); }
        void applicationDidEnterBackground(Application&) override { record("background entry"); }
        void applicationWillEnterForeground(Application&) override { record("foreground entry"); }
        void applicationWillTerminate(Application&) override { record("terminate entry"); }

    private:
        // Appends the event and returns result, so an entry that must return a value can do both
        // in one expression.
        bool record(const char* event, bool result = true)
        {
            events_.push_back(event);
            return result;
        }
        std::vector<std::string>& events_;
    };

    ApplicationTest()
    {
        // Application::shared is one instance for the whole process, so state left by an earlier
        // test is cleared before this test's delegate is set.
        application.reset();
        application.setDelegate(std::make_shared<Delegate>(events));
        // Adds one observer per notice, and each appends its own name, so entries and notices
        // interleave in one list in the order they happen.
        for (const char* name : {Application::didFinishLaunchingNotification, Application::willEnterForegroundNotification,
                                 Application::didBecomeActiveNotification, Application::didEnterBackgroundNotification,
                                 Application::willResignActiveNotification, Application::willTerminateNotification})
            observations.push_back(foundation::NotificationCenter::defaultCenter().addObserver(name, [this, name] {
                events.push_back(name);
            }));
    }
    // Resets again on the way out, so the next test starts from a cleared instance.
    ~ApplicationTest() override { application.reset(); }

    // Returns the events so far and leaves the list empty for the next step.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    foundation::VirtualTime time;
    // This is a reference to the process-wide instance, not a copy.
    Application& application = Application::shared();
    std::vector<std::string> events;
    std::vector<foundation::NotificationCenter::Observation> observations;
};

TEST_F(ApplicationTest, EachTransitionRunsItsDelegateEntryBeforeItsNotice)
{
    // Launching leaves the state inactive. The first becomeActive after launch goes straight to
    // didBecomeActive, with no foreground entry or notice.
    EXPECT_TRUE(application.launch());
    EXPECT_EQ(application.applicationState(), ApplicationState::inactive);
    application.becomeActive();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"launch entry", Application::didFinishLaunchingNotification,
                                                      Application::didBecomeActiveNotification}));

    // Going to the background from active first resigns, so two entries and two notices come in
    // pairs.
    application.enterBackground();
    EXPECT_EQ(application.applicationState(), ApplicationState::background);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"resign entry", Application::willResignActiveNotification,
                                                      "background entry", Application::didEnterBackgroundNotification}));

    // Coming back from the background passes through the foreground entry and notice before
    // becoming active.
    application.becomeActive();
    EXPECT_EQ(application.applicationState(), ApplicationState::active);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"foreground entry", Application::willEnterForegroundNotification,
                                                      Application::didBecomeActiveNotification}));

    application.terminate();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"terminate entry", Application::willTerminateNotification}));
}

TEST_F(ApplicationTest, TransitionsThatChangeNothingPostNothing)
{
    // These calls only bring the application to active, and takeEvents drops what they recorded.
    application.launch();
    application.launch();
    application.resignActive();
    application.enterForeground();
    application.becomeActive();
    application.becomeActive();
    takeEvents();

    // Only the first resign changes the state, and the second one posts nothing.
    application.resignActive();
    application.resignActive();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"resign entry", Application::willResignActiveNotification}));
}

TEST_F(ApplicationTest, AfterTerminatingNothingMoreHappens)
{
    application.launch();
    application.becomeActive();
    application.terminate();
    takeEvents();

    // After terminate, terminating again and any further transition record nothing.
    application.terminate();
    application.resignActive();
    application.enterBackground();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(application.isTerminated());
}

TEST_F(ApplicationTest, SuspendingWithoutAWindowHostEntersTheBackground)
{
    application.launch();
    application.becomeActive();
    // With no suspend handler set, suspend moves the state to the background.
    application.suspend();
    EXPECT_EQ(application.applicationState(), ApplicationState::background);

    int minimised = 0;
    // Once a handler is set, suspend calls it, and one suspend counts once.
    application.setSuspendHandler([&] { ++minimised; });
    application.suspend();
    EXPECT_EQ(minimised, 1);
}

} // namespace

namespace {

TEST(ApplicationURLTest, OnlyWebAddressesWithAHostAreHandedOn)
{
    Application& application = Application::shared();
    // This test has no fixture, so it resets the shared instance itself at the start and at the
    // end.
    application.reset();
    std::vector<std::string> opened;
    application.setURLOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // Only http and https addresses with a host pass, whatever the scheme's case. Empty text, a
    // phrase with no scheme, file, javascript, mailto, ftp and an https with no host are refused.
    const struct {
        const char* text;
        bool opens;
    } cases[] = {
        {"https://www.example.com/tolvane/manual", true},
        {"HTTP://example.com/faq?lang=ja", true},
        {"", false},
        {"not an address", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/file", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(application.openURL(c.text), c.opens) << c.text;
    // The upper-case scheme reaches the opener lowered to http, and refused addresses never reach
    // it.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/tolvane/manual", "http://example.com/faq?lang=ja"}));
    application.reset();
}

} // namespace
