/*
 * Runs the first-use tutorial as a paged flow built from nine storyboard pages, adding start and
 * skip buttons that TutorialScenes creates in code. The inherited carousel calls pageDidChange on
 * every page change. The first page hides both buttons. Middle pages show the step indicator and
 * remove the left bar button. The last page shows only the start button. Skip and start pass
 * control to the view model. The leave button pops the flow when it was opened from settings;
 * otherwise it ends the run.
 */
#include "Class/UI/Tutorial/View/FirstTutorialFlowViewController.h"

#include "Class/Run/RunEnd.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/Tutorial/View/Outlet.h"
#include "Class/UI/Tutorial/View/TutorialScenes.h"
#include "Class/UI/Tutorial/View/TutorialStepIndicator.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"

namespace tolvane::app {

// Names the page storyboards that the flow is built from, nine in all.
FirstTutorialFlowViewController::FirstTutorialFlowViewController()
    : TutorialStoryboardFlowViewController({
          R::storyboard::firstTutorialTitle.name,
          R::storyboard::firstTutorialDisclaimer.name,
          R::storyboard::firstTutorialConnecting.name,
          R::storyboard::firstTutorialInsideVehicle.name,
          R::storyboard::firstTutorialPlanConfirmation.name,
          R::storyboard::firstTutorialControlling.name,
          R::storyboard::firstTutorialOutsideVehicle.name,
          R::storyboard::firstTutorialOverrideView.name,
          R::storyboard::firstTutorialMovie.name,
      })
{
}

void FirstTutorialFlowViewController::loadView()
{
    // Builds a root view that carries start and skip buttons wired to tapStartButton and
    // tapSkipButton.
    TutorialScenes::build(*this);
}

void FirstTutorialFlowViewController::viewDidLoad()
{
    // The base setup loads the pages and calls pageDidChange(-1, 0), so button visibility is
    // already set before the titles are filled in.
    TutorialStoryboardFlowViewController::viewDidLoad();
    setupButtonTitles();
}

void FirstTutorialFlowViewController::setupButtonTitles()
{
    ui::Button& skip = outlet(skipButton);
    // The title is set only for the state the button is in at this moment.
    skip.setTitle(R::string::localizable::FirstTutorialFlow_Skip(textLanguages()), skip.state());
    ui::Button& start = outlet(startButton);
    start.setTitle(R::string::localizable::FirstTutorialFlow_Start(textLanguages()), start.state());
}

void FirstTutorialFlowViewController::pageDidChange(int, int to)
{
    // Index of the last slot. With nine slots this is 8.
    const int last = static_cast<int>(pageControllers.size()) - 1;
    ui::Button& start = outlet(startButton);
    ui::Button& skip = outlet(skipButton);
    // On a one-page flow, page 0 takes this branch, so the start button never appears.
    if (to == 0) {
        start.setHidden(true);
        skip.setHidden(true);
        setNavigationBarLeftButton();
    } else if (to < last) {
        start.setHidden(true);
        stepIndicator().setHidden(false);
        navigationItem().setLeftBarButtonItems({});
    } else {
        start.setHidden(false);
        skip.setHidden(true);
        stepIndicator().setHidden(true);
        setNavigationBarLeftButton();
    }
}

void FirstTutorialFlowViewController::skipTutorial()
{
    outlet(viewModel).showScreenAfterTutorial();
}

void FirstTutorialFlowViewController::tapSkipButton()
{
    skipTutorial();
}

void FirstTutorialFlowViewController::tapStartButton()
{
    outlet(viewModel).onTapStartButton();
}

void FirstTutorialFlowViewController::tapNavigationButtonLeave()
{
    // Opened from settings, the flow was pushed, so it only pops. Otherwise the whole run is
    // ended.
    if (isFromSetting) {
        if (ui::NavigationController* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    baseViewModel->endOfTheRun().leave();
}

} // namespace tolvane::app
