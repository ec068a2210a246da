#pragma once

#include <atomic>
#include <source_location>
#include <string_view>
#include <thread>
#include <typeinfo>

namespace foundation {

class RunLoop;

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

    // Ends the process, naming `owner` and the caller's file and line, when called away from the
    // loop (or thread) the object was made on, or for firstCaller(), the one its first check ran on.
    void check(std::string_view owner, std::source_location caller = std::source_location::current()) const;
    // The same, naming the object's class ("TerminalStore").
    void check(const std::type_info& owner, std::source_location caller = std::source_location::current()) const;

    bool isBoundHere() const;
    // Whether this build checks at all.
    static bool isEnabled();

private:
    // The loop or thread a firstCaller() checker was first checked on; atomic, since two link
    // threads may race to be first, and copied by value with the checker.
    struct FirstCall {
        std::atomic<const void*> where{nullptr};
        FirstCall() = default;
        FirstCall(const FirstCall& other) : where(other.where.load()) {}
        FirstCall& operator=(const FirstCall& other)
        {
            where.store(other.where.load());
            return *this;
        }
    };

    void bindToFirstCaller() const;

    const RunLoop* loop_;
    std::thread::id thread_;
    bool boundToMain_;
    bool passesWithoutMain_ = false;
    bool bindsOnFirstCall_ = false;
    mutable FirstCall firstCall_;
};

} // namespace foundation
