#pragma once

#include "Class/Model/Terminal/Terminal.h"
#include "Class/Model/Terminal/TerminalProtocol.h"

#include "foundation/Guarded.h"
#include "foundation/LoopChecker.h"

#include <memory>
#include <optional>
#include <string>

namespace tolvane::app {

class TerminalSendCycle;
class TerminalStorePeriodicSendTaskDataSource;
class TerminalStoreServices;

// The link as it stands: the terminal linked now with its session and its send cycle, the one the
// store means to link to, and the screen told of the link's life. Called on the main loop, except
// that the send thread reads the terminal.
class TerminalLink {
public:
    explicit TerminalLink(const TerminalStoreServices& services);
    ~TerminalLink();

    std::shared_ptr<TerminalProtocol> delegate() const { return delegate_.lock(); }
    // Logs every change.
    void setDelegate(const std::shared_ptr<TerminalProtocol>& delegate);

    std::shared_ptr<Terminal> terminal() const { return terminal_.copy(); }
    // A terminal replaced by another loses its send cycle and, when it has one, its session.
    void setTerminal(std::shared_ptr<Terminal> terminal);
    // Stops the send cycle and closes the session of the terminal, which stays the current one;
    // with a final frame, the unit reads the framework's record once more before the link ends.
    enum class FinalFrame : bool { none, record };
    void closeSession(FinalFrame finalFrame = FinalFrame::none);

    // A terminal whose session has both streams, each with its delegate.
    bool isConnected() const;
    bool isConnected(const std::string& udid) const;
    // A session was made and its streams are opening on their threads.
    bool isOpening() const;

    const std::optional<std::string>& target() const { return target_; }
    void setTarget(const std::string& udid) { target_ = udid; }
    void forgetTarget() { target_.reset(); }

    // Starts the send cycle for `dataSource`'s terminal, unless one runs.
    void startCycle(const std::shared_ptr<TerminalStorePeriodicSendTaskDataSource>& dataSource);
    void stopCycle();
    bool isCycleRunning() const;
    // Send thread: one encode and write, not logged.
    void sendOnce() const;

private:
    static void closeSession(Terminal& terminal, Terminal::LastFrame lastFrame = {});

    const TerminalStoreServices& services_;
    std::weak_ptr<TerminalProtocol> delegate_;
    const std::unique_ptr<TerminalSendCycle> sendCycle_;
    // Written on the main loop; the one-shot send reads it on the send thread.
    foundation::Guarded<std::shared_ptr<Terminal>> terminal_;
    std::optional<std::string> target_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
