/*
 * Screen for the wait while the vehicle senses: a spinner raised above the middle of the content
 * area, with the waiting text below it. Every appearance asks the view model to start the sensing
 * time-out. Leaving the screen or clearing the stacked alerts stops it. Each entry point first
 * checks that it runs on the main loop.
 */
#include "Class/UI/RequestIdWaiting/View/RequestIdWaitingViewController.h"

#include "Class/Run/RunEnd.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "R.h"

#include "ui/ActivityIndicatorView.h"
#include "ui/AffineTransform.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/View.h"

namespace tolvane::app {

void RequestIdWaitingViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const ui::Rect area = ScreenElements::contentArea();
    auto root = ScreenElements::groundView();
    indicatorView = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::medium);
    // The spinner sits 40 pt above the centre of the content area, and the label starts at the
    // centre with a 24 pt inset on each side, hence width minus 48.
    indicatorView->setCenter({area.midX(), area.midY() - 40});
    waitingLabel = ScreenElements::label({24, area.midY(), area.size.width - 48, 60}, 18, ui::FontWeight::medium);
    root->addSubview(indicatorView);
    root->addSubview(waitingLabel);
    setView(root);
}

void RequestIdWaitingViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    // The spinner is enlarged by 1.5 in both directions once the view has loaded.
    indicatorView->setTransform(ui::AffineTransform::scale(1.5, 1.5));
    indicatorView->startAnimating();
    waitingLabel->setText(R::string::localizable::RequestIDWaiting_Waiting(textLanguages()));
}

void RequestIdWaitingViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    navigationItem().setTitleView(ScreenElements::navigationTitle("Tolvane辅助"));
    viewModel->startSensingTimeoutTimer();
}

void RequestIdWaitingViewController::tapNavigationButtonLeave()
{
    loopChecker_.check(typeid(*this));
    if (!TolvaneIntegrationAppHelper::shared().superViewController) {
        // Stand-alone nothing of the run lies under this screen: leaving it ends the run, as Exit does.
        viewModel->stopSensingTimeoutTimer();
        baseViewModel->endOfTheRun().endAs(EventCode::E003);
        return;
    }
    // With a super view controller, this screen is popped when there is a navigation controller,
    // and the time-out is stopped either way.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    viewModel->stopSensingTimeoutTimer();
}

void RequestIdWaitingViewController::clearStackAlert()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::clearStackAlert();
    // Clearing the stacked alerts also stops any pending time-out.
    viewModel->stopSensingTimeoutTimer();
}

} // namespace tolvane::app
