#pragma once

namespace tolvane::app {

class BaseViewModel;

// The base view model's part in moving between screens: binding a screen each time it is about to
// be shown, its navigation bar, and popping the embedding host's screens. Called on the main loop.
class BaseViewModelNavigation {
public:
    BaseViewModelNavigation() = delete;

    static void addTransitToBlankObserver(BaseViewModel& viewModel);
    static void setupNavigationBar(BaseViewModel& viewModel);
    static void popTopViewController(BaseViewModel& viewModel);

private:
    // The run's screen that comes back after the Blank screen asks the vehicle's open question again:
    // its pop-up went with the screen the Blank screen replaced.
    static void askQuestionOnReturn(BaseViewModel& viewModel);
};

} // namespace tolvane::app
