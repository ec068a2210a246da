#include "ui/ApplicationMain.h"
#include "ui/StopSignals.h"

#include "foundation/RunLoop.h"
#include "ui/Application.h"
#include "ui/IApplicationDelegate.h"
#include "ui/Window.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// What ran on the main loop once the application's end had begun, in order.
struct AfterTheEnd {
    bool begun = false;
    std::string ran;
};

AfterTheEnd& afterTheEnd()
{
    static AfterTheEnd seen;
    return seen;
}

void recordAfterTheEnd(const char* name)
{
    AfterTheEnd& seen = afterTheEnd();
    if (seen.begun)
        seen.ran += seen.ran.empty() ? name : std::string(", ") + name;
}

// Terminates once it has launched, and hears so as the program's screens do: each starts its run's
// end, a timer already due by the time the end has taken the link down, and posts its work.
class TerminatingDelegate final : public ui::IApplicationDelegate {
public:
    bool applicationDidFinishLaunching(ui::Application& application) override
    {
        foundation::RunLoop::main().scheduleTimer(0, false, [&application](foundation::Timer&) {
            application.terminate();
            QCoreApplication::quit();
        });
        return true;
    }

    std::shared_ptr<ui::Window> window() override
    {
        if (!window_)
            window_ = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
        return window_;
    }

    void applicationWillTerminate(ui::Application&) override
    {
        foundation::RunLoop& loop = foundation::RunLoop::main();
        loop.scheduleTimer(0, false, [](foundation::Timer&) { recordAfterTheEnd("a screen's timer"); });
        loop.post([] { recordAfterTheEnd("a screen's task"); });
    }

private:
    std::shared_ptr<ui::Window> window_;
};

// Runs the application to its end and reports on standard error what ran after the end began.
int runToTheEnd()
{
    ui::StopSignals stopSignals;
    int argc = 1;
    char name[] = "application";
    char* argv[] = {name, nullptr};
    ui::ApplicationOptions options;
    options.willExit = [] {
        afterTheEnd().begun = true;
        foundation::RunLoop::main().post([] { recordAfterTheEnd("the end's own task"); });
    };
    const int status = ui::applicationMain(argc, argv, std::make_shared<TerminatingDelegate>(), stopSignals, options);
    std::fprintf(stderr, "ran: %s.\n", afterTheEnd().ran.c_str());
    return status;
}

// Only what the end posts runs after the application terminated: the end has let go of what the
// screens' work would bring back.
TEST(ApplicationMainTest, RunsNothingThatWasLeftWaitingAtTheEnd)
{
    EXPECT_EXIT(std::exit(runToTheEnd()), ::testing::ExitedWithCode(0), "ran: the end's own task\\.");
}

} // namespace
