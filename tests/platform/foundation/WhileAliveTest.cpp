/*
 * Checks `whileAlive`, which wraps a lambda or member function so that it runs only while its
 * object, or that object's owner, is still alive. The wrapper must not keep the object alive
 * itself. The cases cover tasks posted to a run loop, repeating and one-shot timers, callbacks
 * with and without arguments, a part reached through a type-erased owner, and a mutable body that
 * keeps state. Screen records each call in `heard`, so every test compares that list against the
 * calls it expected.
 */
#include "foundation/VirtualTime.h"
#include "foundation/WhileAlive.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Timer;
using foundation::VirtualTime;
using foundation::whileAlive;

// Each way of reaching Screen appends a fixed word, or the given text, to `heard`.
struct Screen : std::enable_shared_from_this<Screen> {
    std::vector<std::string> heard;
    void hear(const std::string& what) { heard.push_back(what); }
    void tick(Timer&) { heard.push_back("tick"); }
    void ping() { heard.push_back("ping"); }
};

// A subclass reaches its own members through `this`, as a screen does from its base's
// enable_shared_from_this.
struct DetailScreen : Screen {
    // Passing the raw `this` makes `whileAlive` find the owning shared_ptr through the base's
    // enable_shared_from_this.
    void postLater(foundation::RunLoop& loop)
    {
        loop.post(whileAlive(this, [](DetailScreen& self) { self.hear("later"); }));
    }
};

TEST(WhileAliveTest, APostedTaskRunsWithTheLivingObjectAndNotOnceItIsGone)
{
    VirtualTime time;
    auto kept = std::make_shared<DetailScreen>();
    auto dropped = std::make_shared<DetailScreen>();
    kept->postLater(time.mainLoop());
    dropped->postLater(time.mainLoop());
    std::weak_ptr<DetailScreen> droppedWatch = dropped;
    // The dropped screen loses its last owner before the loop runs its queued task.
    dropped.reset();

    // The weak pointer expires at once, which shows the queued task holds no strong reference.
    EXPECT_TRUE(droppedWatch.expired()) << "the queued task must not keep its object alive";
    time.runUntilIdle();
    // Only the screen that is still alive hears "later". The dropped one's task does nothing.
    EXPECT_EQ(kept->heard, std::vector<std::string>{"later"});
}

TEST(WhileAliveTest, AnObjectNoSharedPtrOwnsGetsACallbackThatNeverRuns)
{
    VirtualTime time;
    // A stack object has no shared owner, so the wrapper has nothing to lock and the task is
    // skipped.
    DetailScreen unowned;
    unowned.postLater(time.mainLoop());
    time.runUntilIdle();
    EXPECT_TRUE(unowned.heard.empty());
}

TEST(WhileAliveTest, ATimerBlockAndAMemberFunctionGetTheTimer)
{
    VirtualTime time;
    auto screen = std::make_shared<Screen>();
    // A repeating one-second timer. Advancing two seconds fires it twice, which matches the two
    // ticks expected.
    auto timer = time.mainLoop().scheduleTimer(1.0, true, whileAlive(screen, &Screen::tick));
    time.advance(2.0);
    auto heard = screen->heard;
    screen.reset();
    time.advance(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"tick", "tick"}));
    // The wrapper just does nothing once the object is gone. It does not invalidate the timer.
    EXPECT_TRUE(timer->isValid()) << "a gone object leaves the timer to its owner";
}

TEST(WhileAliveTest, ACallbackGetsItsArgumentsWhileTheObjectLives)
{
    auto screen = std::make_shared<Screen>();
    // A weak_ptr is accepted as the target directly.
    std::function<void(const std::string&)> callback = whileAlive(std::weak_ptr<Screen>(screen), &Screen::hear);
    callback("first");
    auto heard = screen->heard;
    screen.reset();
    callback("second");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST(WhileAliveTest, AMemberFunctionWithoutParametersIgnoresWhatTheCallbackIsCalledWith)
{
    VirtualTime time;
    auto screen = std::make_shared<Screen>();
    // A one-shot timer whose callback takes the timer, wrapped around a member that takes nothing.
    auto timer = time.mainLoop().scheduleTimer(1.0, false, whileAlive(screen, &Screen::ping));
    std::function<void(const std::string&)> callback = whileAlive(screen, &Screen::ping);
    callback("ignored");
    time.advance(1.0);
    // One ping comes from the direct call and one from the timer firing at one second.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"ping", "ping"}));
}

// A part its owner holds by value, reached while the owner lives; the owner as a type-erased handle,
// as a store hands it to its parts.
struct Store {
    Screen part;
};

TEST(WhileAliveTest, APartRunsWhileItsOwnerLivesAndNotOnceItIsGone)
{
    auto store = std::make_shared<Store>();
    // The owner is erased to `const void`, so the owner's type has nothing to do with the member
    // being called.
    const std::weak_ptr<const void> owner = store;
    std::function<void(const std::string&)> callback = whileAlive(owner, &store->part, &Screen::hear);
    callback("first");
    auto heard = store->part.heard;
    std::weak_ptr<Store> storeWatch = store;
    store.reset();
    EXPECT_TRUE(storeWatch.expired()) << "the callback must not keep the owner alive";
    callback("second");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    Store unowned;
    // An owner that has already expired gives a callback that never runs, even though the part it
    // points to is alive.
    std::function<void(const std::string&)> late = whileAlive(storeWatch, &unowned.part, &Screen::hear);
    late("never");
    EXPECT_TRUE(unowned.part.heard.empty()) << "an owner already gone gives a callback that never runs";
}

TEST(WhileAliveTest, AMutableBodyKeepsItsStateBetweenCalls)
{
    auto screen = std::make_shared<Screen>();
    // The `mutable` lambda's counter goes up across calls, so the same copy of the body is reused
    // each time: "1", then "2".
    std::function<void()> callback = whileAlive(screen, [count = 0](Screen& self) mutable { self.hear(std::to_string(++count)); });
    callback();
    callback();
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"1", "2"}));
}

} // namespace
