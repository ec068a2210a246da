/*
 * Decides whether a call comes from the loop or thread that an object belongs to, and ends the
 * process when it does not. A checker records the current loop and thread at construction, and
 * whether that loop is the main one. mainLoop() and firstCaller() then adjust those flags, and
 * isBoundHere() chooses by them between first-caller binding, the main loop's role, one loop
 * object, or one thread. A firstCaller() checker keeps its binding under a mutex together with a
 * generation number, which unbindFirstCallers() raises to release every such binding at once.
 * Without TOLVANE_LOOP_CHECKS, the check bodies compile to nothing.
 */
#include "foundation/LoopChecker.h"

#include "foundation/ClassName.h"
#include "foundation/FatalError.h"
#include "foundation/RunLoop.h"

#include <atomic>
#include <string>

#ifndef TOLVANE_LOOP_CHECKS
#define TOLVANE_LOOP_CHECKS 0
#endif

namespace foundation {

LoopChecker::LoopChecker()
    : loop_(RunLoop::current()),
      thread_(std::this_thread::get_id()),
      boundToMain_(loop_ && RunLoop::hasMain() && loop_ == &RunLoop::main()),
      passesOnMainLoopAtOnce_(isEnabled() && boundToMain_)
{
}

const LoopChecker& LoopChecker::mainLoop()
{
    // Built once, on first use, wherever that happens; boundToMain_ is forced, so the thread that
    // made it does not matter.
    static const LoopChecker checker = [] {
        LoopChecker bound;
        bound.boundToMain_ = true;
        bound.passesWithoutMain_ = true;
        bound.passesOnMainLoopAtOnce_ = isEnabled();
        return bound;
    }();
    return checker;
}

LoopChecker LoopChecker::firstCaller()
{
    LoopChecker unbound;
    unbound.bindsOnFirstCall_ = true;
    // Turned off so that the inline check() never skips the binding, even for a checker made on
    // the main loop in a checking build.
    unbound.passesOnMainLoopAtOnce_ = false;
    return unbound;
}

namespace {

// The loop running here, or where none runs, this thread.
const void* whereCalled()
{
    if (const RunLoop* loop = RunLoop::current())
        return loop;
    // Each thread's own variable has its own address, so it names the thread in the same pointer
    // space as the loops.
    thread_local const char thread = 0;
    return &thread;
}

// A generation count: a binding holds the value it was made under and counts as bound only while
// the count still has that value. Example: a checker bound at 3 becomes unbound when
// unbindFirstCallers() raises the count to 4, without any checker being visited.
std::atomic<uint64_t> firstCallerUnbindings{0};

} // namespace

void LoopChecker::unbindFirstCallers()
{
    firstCallerUnbindings.fetch_add(1);
}

bool LoopChecker::FirstCall::Binding::isBound() const
{
    return where && unbindings == firstCallerUnbindings.load();
}

LoopChecker::FirstCall& LoopChecker::FirstCall::operator=(const FirstCall& other)
{
    // Read under the other checker's mutex, which is released before this one is taken. Two locks
    // are never held together, and self-assignment never locks one mutex twice.
    const Binding copied = other.binding();
    std::lock_guard lock(mutex_);
    binding_ = copied;
    return *this;
}

LoopChecker::FirstCall::Binding LoopChecker::FirstCall::binding() const
{
    std::lock_guard lock(mutex_);
    return binding_;
}

bool LoopChecker::FirstCall::bindOrMatchCaller()
{
    const void* here = whereCalled();
    std::lock_guard lock(mutex_);
    // An unbound checker's old loop may still finish its last work; it stays unbound until another
    // loop calls, which it then follows.
    if (binding_.where == here)
        return true;
    if (binding_.isBound())
        return false;
    // Done under the mutex, so of two threads racing to be first, one binds and the other finds it
    // bound and fails.
    binding_ = {.where = here, .unbindings = firstCallerUnbindings.load()};
    return true;
}

bool LoopChecker::FirstCall::matchesCaller() const
{
    const Binding bound = binding();
    return !bound.isBound() || bound.where == whereCalled();
}

bool LoopChecker::isBoundHere() const
{
    if (bindsOnFirstCall_)
        return firstCall_.matchesCaller();
    // Bound to the main loop's role rather than to one loop object, since the main loop may be
    // replaced (a restart, or each test's virtual time) while main-thread objects live on.
    if (boundToMain_) {
        if (RunLoop::isMainCurrent())
            return true;
        if (RunLoop::hasMain())
            return false;
        // While no main loop is set, mainLoop() passes everywhere, and a checker made on the main
        // loop passes only on the thread that made it.
        return passesWithoutMain_ || std::this_thread::get_id() == thread_;
    }
    if (loop_)
        return RunLoop::current() == loop_;
    return std::this_thread::get_id() == thread_;
}

bool LoopChecker::isBoundHereBindingFirstCaller() const
{
    return bindsOnFirstCall_ ? firstCall_.bindOrMatchCaller() : isBoundHere();
}

bool LoopChecker::isEnabled()
{
    return TOLVANE_LOOP_CHECKS;
}

void LoopChecker::check([[maybe_unused]] std::string_view owner, [[maybe_unused]] std::source_location caller) const
{
#if TOLVANE_LOOP_CHECKS
    if (isBoundHereBindingFirstCaller())
        return;
    const RunLoop* current = RunLoop::current();
    std::string message(owner);
    message += " was called on ";
    message += current ? "the loop \"" + current->name() + "\"" : std::string("a thread without a run loop");
    message += ", not on the loop it belongs to";
    fatalError(message, caller);
#endif
}

void LoopChecker::checkOwner([[maybe_unused]] const std::type_info& owner,
                             [[maybe_unused]] std::source_location caller) const
{
#if TOLVANE_LOOP_CHECKS
    // The class name is looked up only when the call fails; check() then asks again and ends the
    // process.
    if (!isBoundHereBindingFirstCaller())
        check(className(owner), caller);
#endif
}

} // namespace foundation
