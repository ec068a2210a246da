/*
 * Keeps a list of timed pauses, each tied to the main run loop it was taken on, and reports
 * whether one is still in force. begin adds an entry and returns a shared handle whose deleter
 * erases it again. isActive counts only the current main loop's entries whose deadline is still
 * ahead.
 */
#include "ui/InteractionPause.h"

#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"

#include <algorithm>
#include <list>

namespace ui {
namespace {

struct Pause {
    const foundation::RunLoop* loop;
    double until;
};

// std::list keeps every other iterator valid when one entry is erased, so each Hold's deleter can
// erase its own entry.
std::list<Pause>& heldPauses()
{
    static std::list<Pause> pauses;
    return pauses;
}

} // namespace

InteractionPause::Hold InteractionPause::begin(double seconds)
{
    foundation::LoopChecker::mainLoop().check(typeid(InteractionPause));
    if (!foundation::RunLoop::hasMain())
        return nullptr;
    const foundation::RunLoop& loop = foundation::RunLoop::main();
    const auto pause = heldPauses().insert(heldPauses().end(), {&loop, loop.clock().now() + seconds});
    return Hold(nullptr, [pause](void*) {
        foundation::LoopChecker::mainLoop().check(typeid(InteractionPause));
        heldPauses().erase(pause);
    });
}

bool InteractionPause::isActive()
{
    foundation::LoopChecker::mainLoop().check(typeid(InteractionPause));
    if (!foundation::RunLoop::hasMain())
        return false;
    const foundation::RunLoop& loop = foundation::RunLoop::main();
    const double now = loop.clock().now();
    return std::ranges::any_of(heldPauses(), [&](const Pause& pause) { return pause.loop == &loop && now < pause.until; });
}

} // namespace ui
