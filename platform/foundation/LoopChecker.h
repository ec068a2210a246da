#pragma once

#include "foundation/RunLoop.h"

#include <cstdint>
#include <mutex>
#include <source_location>
#include <string_view>
#include <thread>
#include <typeinfo>

namespace foundation {

// Binds an object to the run loop that made it, so a call from another thread stops at once
// instead of racing quietly. The check runs in debug and test builds (TOLVANE_LOOP_CHECKS) and
// returns at once otherwise. An object made where no loop runs is bound to its thread instead.
class LoopChecker {
public:
    LoopChecker();
    // Bound to the main loop wherever it is made, for code whose contract is the main loop (a shared
    // instance first reached elsewhere, or static functions). While no main loop is set it passes
    // everywhere. A worker loop pumped on the main thread counts as away from the main loop.
    static const LoopChecker& mainLoop();
    // Bound to the loop (or thread) of the first call it checks, for calls that must stay on one
    // link thread whose loop the object cannot name when it is made. Until that call it passes.
    static LoopChecker firstCaller();
    // Lets every firstCaller() checker bind anew: for when the threads they follow are started
    // anew, as the link threads are at every restart, while objects that check them live on. Each
    // passes on its old loop until a call comes from another, whose loop it then follows.
    static void unbindFirstCallers();

    // Ends the process, naming `owner` and the caller's file and line, when called away from the
    // loop (or thread) the object was made on, or for firstCaller(), the one it is bound to.
    void check(std::string_view owner, std::source_location caller = std::source_location::current()) const;
    // The same, naming the object's class ("TerminalStore"). A main-loop object called on the main
    // loop, the check made on every received frame, passes at the first look, without a call here.
    void check(const std::type_info& owner, std::source_location caller = std::source_location::current()) const
    {
        if (passesOnMainLoopAtOnce_ && RunLoop::isMainCurrent())
            return;
        checkOwner(owner, caller);
    }

    bool isBoundHere() const;
    // Whether this build checks at all.
    static bool isEnabled();

private:
    // The loop or thread a firstCaller() checker is bound to, and since which unbindFirstCallers();
    // under its mutex, since two link threads may race to be first, and copied with the checker.
    class FirstCall {
    public:
        FirstCall() = default;
        FirstCall(const FirstCall& other) : binding_(other.binding()) {}
        FirstCall& operator=(const FirstCall& other);

        // Whether the caller is the bound one; one that is unbound binds to a caller new to it.
        bool bindOrMatchCaller();
        // The same without binding.
        bool matchesCaller() const;

    private:
        struct Binding {
            const void* where = nullptr;
            uint64_t unbindings = 0;

            bool isBound() const;
        };
        Binding binding() const;

        mutable std::mutex mutex_;
        Binding binding_;
    };

    void checkOwner(const std::type_info& owner, std::source_location caller) const;

    // What check() asks: isBoundHere(), a firstCaller() checker first bound where it is unbound.
    bool isBoundHereBindingFirstCaller() const;

    const RunLoop* loop_;
    std::thread::id thread_;
    bool boundToMain_;
    bool passesWithoutMain_ = false;
    bool bindsOnFirstCall_ = false;
    // Bound to the main loop in a build that checks: the main loop passes without further questions.
    bool passesOnMainLoopAtOnce_ = false;
    mutable FirstCall firstCall_;
};

} // namespace foundation
