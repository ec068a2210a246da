#include "foundation/LoopChecker.h"

#include "foundation/ClassName.h"
#include "foundation/FatalError.h"
#include "foundation/RunLoop.h"

#include <string>

#ifndef TOLVANE_LOOP_CHECKS
#define TOLVANE_LOOP_CHECKS 0
#endif

namespace foundation {

LoopChecker::LoopChecker()
    : loop_(RunLoop::current()),
      thread_(std::this_thread::get_id()),
      boundToMain_(loop_ && RunLoop::hasMain() && loop_ == &RunLoop::main())
{
}

const LoopChecker& LoopChecker::mainLoop()
{
    static const LoopChecker checker = [] {
        LoopChecker bound;
        bound.boundToMain_ = true;
        bound.passesWithoutMain_ = true;
        return bound;
    }();
    return checker;
}

LoopChecker LoopChecker::firstCaller()
{
    LoopChecker unbound;
    unbound.bindsOnFirstCall_ = true;
    return unbound;
}

namespace {

// The loop running here, or where none runs, this thread.
const void* whereCalled()
{
    if (const RunLoop* loop = RunLoop::current())
        return loop;
    thread_local const char thread = 0;
    return &thread;
}

} // namespace

void LoopChecker::bindToFirstCaller() const
{
    const void* unbound = nullptr;
    if (bindsOnFirstCall_)
        firstCall_.where.compare_exchange_strong(unbound, whereCalled());
}

bool LoopChecker::isBoundHere() const
{
    if (bindsOnFirstCall_) {
        const void* bound = firstCall_.where.load();
        return !bound || bound == whereCalled();
    }
    // Bound to the main loop's role rather than to one loop object, since the main loop may be
    // replaced (a restart, or each test's virtual time) while main-thread objects live on.
    if (boundToMain_) {
        if (RunLoop::hasMain())
            return RunLoop::main().isCurrent();
        return passesWithoutMain_ || std::this_thread::get_id() == thread_;
    }
    if (loop_)
        return RunLoop::current() == loop_;
    return std::this_thread::get_id() == thread_;
}

bool LoopChecker::isEnabled()
{
    return TOLVANE_LOOP_CHECKS;
}

void LoopChecker::check([[maybe_unused]] std::string_view owner, [[maybe_unused]] std::source_location caller) const
{
#if TOLVANE_LOOP_CHECKS
    bindToFirstCaller();
    if (isBoundHere())
        return;
    const RunLoop* current = RunLoop::current();
    std::string message(owner);
    message += " was called on ";
    message += current ? "the loop \"" + current->name() + "\"" : std::string("a thread without a run loop");
    message += ", not on the loop it belongs to";
    fatalError(message, caller);
#endif
}

void LoopChecker::check([[maybe_unused]] const std::type_info& owner, [[maybe_unused]] std::source_location caller) const
{
#if TOLVANE_LOOP_CHECKS
    bindToFirstCaller();
    if (!isBoundHere())
        check(className(owner), caller);
#endif
}

} // namespace foundation
