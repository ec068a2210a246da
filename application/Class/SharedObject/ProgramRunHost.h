#pragma once

#include "Class/Run/RunHost.h"

#include <memory>

namespace tolvane::app {

class ITransitionManager;

// A run's surroundings in this program: the screens the router shows, the host that presented the
// feature and the link's threads the lifecycle starts. Main loop only.
class ProgramRunHost : public RunHost {
public:
    explicit ProgramRunHost(std::shared_ptr<ITransitionManager> router) : router_(std::move(router)) {}

    bool leaveForHost(std::function<void()> done) override;
    void takeDownScreens() override;
    std::weak_ptr<ui::ViewController> showBusyIndicator() override;
    void hideBusyIndicator(const std::weak_ptr<ui::ViewController>& screen) override;
    void startLink(TerminalStore& store) override;
    void releaseLink() override;

private:
    const std::shared_ptr<ITransitionManager> router_;
};

} // namespace tolvane::app
