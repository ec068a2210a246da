/*
 * Decides whether an open may start and runs it. open refuses while a full-count retry runs or a
 * session is up or still opening. It then sets the target, makes one attempt through openTerminal,
 * and on failure either reports at once or hands further attempts to TerminalOpenRetry.
 * openTerminal refuses unless the application is active, after the app-killed flag, or when the
 * target is not among the connected accessories. On success it makes the terminal current through
 * the link. The connect is notified and the send cycle started only in linkCameUp, after a
 * success.
 */
#include "Class/Model/Terminal/TerminalOpening.h"

#include "Class/Model/Terminal/TerminalLink.h"
#include "Class/Model/Terminal/TerminalOpenRetry.h"
#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/UserDefaultsValues.h"
#include "Class/Model/Utility/LogManager.h"

#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"

#include <string_view>

namespace tolvane::app {

TerminalOpening::TerminalOpening(TerminalLink& link, const TerminalStoreServices& services, Hooks hooks)
    : link_(link),
      services_(services),
      hooks_(std::move(hooks)),
      retry_(std::make_shared<TerminalOpenRetry>())
{
}

TerminalOpening::~TerminalOpening() = default;

void TerminalOpening::open(const std::weak_ptr<const void>& owner, const std::string& udid,
                           TerminalStore::ConnectionOpenPattern openPattern, int64_t retryCount,
                           std::function<void(bool)> completion)
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "open(_:openPattern:retryCount:completion:)";
    LogManager::print("Try to open terminal. " + udid, LogLevel::information, {.function = function});
    const int64_t maximumRetryCount = UserDefaultsValues::maximumNumberOfRetryOpenSession();
    // A call with the maximum count, as reopen makes, gives way to a running retry. Any other
    // count cancels the retry and takes over, so a second reopen during a retry is refused.
    if (retryCount == maximumRetryCount && retry_->isRunning()) {
        LogManager::print("Cannot open terminal because it is retrying open.", LogLevel::information, {.function = function});
        return;
    }
    if (retryCount != maximumRetryCount)
        retry_->cancel();
    // A session whose streams are still opening on their threads is not connected yet, and a second
    // one would be opened under it.
    if (link_.isConnected() || link_.isOpening()) {
        LogManager::print("Cannot open Terminal because it is opening.", LogLevel::information, {.function = function});
        return;
    }
    // Set before the attempt, because openTerminal reads the target from the link.
    link_.setTarget(udid);
    if (auto delegate = link_.delegate())
        delegate->terminalOpenWillStart();

    if (openTerminal()) {
        // The caller hears of success at once; the connect and the send cycle follow on a later
        // pass.
        completion(true);
        // A link closed or replaced before this runs gets no report and no cycle.
        foundation::RunLoop::main().post(foundation::whileAlive(
            owner, this, [opened = std::weak_ptr<Terminal>(link_.terminal())](TerminalOpening& self) {
                const auto terminal = opened.lock();
                if (!terminal || self.link_.terminal() != terminal || !terminal->session())
                    return;
                self.linkCameUp();
            }));
        return;
    }
    // A reopen keeps the target after a failure, so a later reopen can still find it.
    const bool keepsTarget = openPattern == TerminalStore::ConnectionOpenPattern::reopen;
    // A count of 0 or less makes no retry and reports the failure at once.
    if (retryCount < 1) {
        if (!keepsTarget)
            link_.forgetTarget();
        LogManager::print("Failed to open terminal session.", LogLevel::warning, {.function = function});
        if (auto delegate = link_.delegate())
            delegate->terminalOpenDidFail();
        completion(false);
        return;
    }
    // The try answers, so it cannot go through whileAlive: once the store is gone it answers no.
    retry_->start(
        retryCount,
        [this, owner] {
            // Locked for the whole try; with the owner gone the try answers no, which spends one
            // of the remaining tries.
            const auto alive = owner.lock();
            return alive && openTerminal();
        },
        foundation::whileAlive(owner, this, [owner, keepsTarget, completion](TerminalOpening& self, bool result) {
            // On success linkCameUp runs directly, inside the retry's callback. On failure the
            // report to the screen is posted and arrives after the completion.
            if (result) {
                self.linkCameUp();
            } else {
                if (!keepsTarget)
                    self.link_.forgetTarget();
                foundation::RunLoop::main().post(
                    foundation::whileAlive(owner, &self, &TerminalOpening::sessionOpenFailed));
            }
            completion(result);
        }));
}

bool TerminalOpening::openTerminal()
{
    loopChecker_.check(typeid(*this));
    constexpr std::string_view function = "openTerminal()";
    const auto& target = link_.target();
    if (!target) {
        LogManager::print("targetTerminalUdid is nil.", LogLevel::warning, {.function = function});
        return false;
    }
    // Any state but 0, the active one, refuses the open.
    if (const int state = hooks_.applicationState(); state != 0) {
        LogManager::print("##########There is a possibility of a ghost event.", LogLevel::debug,
                          {.values = {{"applicationState", state}}, .function = function});
        return false;
    }
    if (foundation::UserDefaults::standard()->boolean(rawValue(UserDefaultsKey::isAppKilled))) {
        LogManager::print("##########There is a possibility of a ghost event.", LogLevel::debug,
                          {.values = {{"isAppKilled", true}}, .function = function});
        return false;
    }
    auto terminal = hooks_.findTerminal(*target);
    if (!terminal) {
        LogManager::print("The target UUID was not found in the connection list.", LogLevel::information,
                          {.function = function});
        return false;
    }
    // A failed open of the terminal itself is not logged here.
    if (!terminal->open())
        return false;
    // Becomes current through setTerminal, which closes the session of any terminal it replaces.
    sessionOpenSucceeded(std::move(terminal));
    return true;
}

void TerminalOpening::reopen(const std::weak_ptr<const void>& owner)
{
    loopChecker_.check(typeid(*this));
    const auto& target = link_.target();
    if (!target) {
        LogManager::print("Cannot reopen Terminal because Earlier connected terminal not exists.", LogLevel::warning,
                          {.function = "reopen()"});
        return;
    }
    // The reopen's result is not reported to anyone.
    open(owner, *target, TerminalStore::ConnectionOpenPattern::reopen,
         UserDefaultsValues::maximumNumberOfRetryOpenSession(), [](bool) {});
}

void TerminalOpening::cancelRetry()
{
    loopChecker_.check(typeid(*this));
    retry_->cancel();
}

bool TerminalOpening::isRetrying() const
{
    loopChecker_.check(typeid(*this));
    return retry_->isRunning();
}

void TerminalOpening::sessionOpenSucceeded(std::shared_ptr<Terminal> terminal)
{
    LogManager::print("Method sessionOpenSucceeded was called.", LogLevel::information,
                      {.function = "sessionOpenSucceeded(_:)"});
    link_.setTerminal(std::move(terminal));
    if (auto delegate = link_.delegate())
        delegate->terminalOpenDidSucceed();
}

void TerminalOpening::sessionOpenFailed()
{
    LogManager::print("Failed to open terminal session.", LogLevel::warning, {.function = "sessionOpenFailed()"});
    if (auto delegate = link_.delegate())
        delegate->terminalOpenDidFail();
}

void TerminalOpening::linkCameUp()
{
    // Runs only once an open succeeded: the connect is notified before the send cycle starts.
    services_.notifyConnected();
    hooks_.startCycle();
}

} // namespace tolvane::app
