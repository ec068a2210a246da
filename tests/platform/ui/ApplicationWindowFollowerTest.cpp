/*
 * Checks that ApplicationWindowFollower turns a real Qt window's showing, hiding, focus,
 * minimising and closing into the shared Application's state. The fixture ensures the GUI runtime
 * and resets and launches the application. It then builds a Window, a WindowHost for it and a
 * follower that joins the host to the application. Each test changes the host and calls settle, so
 * Qt delivers the resulting events before the state is read.
 */
#include "foundation/NotificationCenter.h"
#include "foundation/VirtualTime.h"
#include "ui/Application.h"
#include "ui/ApplicationWindowFollower.h"
#include "ui/GuiRuntime.h"
#include "ui/Window.h"
#include "ui/WindowHost.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using ui::ApplicationState;

class ApplicationWindowFollowerTest : public ::testing::Test {
protected:
    // Reset comes before launch, so each test starts from a freshly launched application.
    ApplicationWindowFollowerTest()
    {
        application.reset();
        application.launch();
    }
    ~ApplicationWindowFollowerTest() override { application.reset(); }

    // Handles the pending Qt events, which carry show, hide, focus and state changes to the
    // follower.
    static void settle() { QCoreApplication::processEvents(); }

    // The comma expression runs GuiRuntime::ensure while this member is built. Because it is
    // declared before window, host and follower, they are built after it.
    int guiRuntime = (ui::GuiRuntime::ensure(), 0);
    foundation::VirtualTime time;
    ui::Application& application = ui::Application::shared();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
    ui::WindowHost host{window};
    ui::ApplicationWindowFollower follower{host, application};
};

TEST_F(ApplicationWindowFollowerTest, AShownWindowIsActiveAndAHiddenOneInTheBackground)
{
    host.show();
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::active);

    host.hide();
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::background);

    host.show();
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::active);
}

TEST_F(ApplicationWindowFollowerTest, ShowingTheWindowTheFirstTimeDoesNotPassThroughTheBackground)
{
    int backgrounds = 0;
    auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::didEnterBackgroundNotification, [&backgrounds] { ++backgrounds; });
    host.show();
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::active);
    // The first show reaches active without a single didEnterBackground notice.
    EXPECT_EQ(backgrounds, 0);
}

TEST_F(ApplicationWindowFollowerTest, AnotherWindowTakingTheFocusLeavesTheApplicationActive)
{
    host.show();
    host.requestActivate();
    settle();
    ASSERT_TRUE(host.isActive());
    int resigns = 0;
    auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::willResignActiveNotification, [&resigns] { ++resigns; });

    // Another window taking the focus neither makes the application resign nor moves it out of
    // active.
    QWindow other;
    other.show();
    other.requestActivate();
    settle();
    ASSERT_FALSE(host.isActive());
    EXPECT_EQ(application.applicationState(), ApplicationState::active);

    host.requestActivate();
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::active);
    EXPECT_EQ(resigns, 0);
}

TEST_F(ApplicationWindowFollowerTest, AMinimisedWindowWithoutTheFocusIsInTheBackgroundUntilRestored)
{
    host.show();
    host.requestActivate();
    settle();
    QWindow other;
    other.show();
    other.requestActivate();
    settle();

    // Minimising while another window has the focus moves the application to the background, and
    // restoring the window brings it back to active.
    host.setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::background);

    host.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_EQ(application.applicationState(), ApplicationState::active);
}

TEST_F(ApplicationWindowFollowerTest, ClosingTheWindowTerminatesTheApplication)
{
    host.show();
    settle();
    QCloseEvent close;
    // sendEvent delivers the close at once, so no settle is needed before checking.
    QCoreApplication::sendEvent(&host, &close);
    EXPECT_TRUE(application.isTerminated());
}

} // namespace
