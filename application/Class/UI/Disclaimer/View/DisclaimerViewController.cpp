/*
 * Hosts the disclaimer screen as an empty ground view and turns the view model's actions into
 * presentations. When the screen appears the view model is told, and it asks for the pop-up.
 * Actions then present that pop-up through a custom popup transition, close it, or close the whole
 * screen. The pop-up shares this screen's view model and is held here only weakly. Loading the
 * view also writes the selected car into the current history entry.
 */
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Disclaimer/View/DisclaimerPopViewController.h"

#include "foundation/WhileAlive.h"
#include "ui/View.h"

namespace tolvane::app {

DisclaimerViewController::DisclaimerViewController() : popupTransition_(std::make_shared<PopupTransition>()) {}

DisclaimerViewController::~DisclaimerViewController() = default;

void DisclaimerViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    auto root = ScreenElements::groundView();
    setView(root);
}

void DisclaimerViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    // The action is reset to none before the subscription, and apply ignores none, so nothing is
    // presented until the view model sends a new case.
    viewModel->setAction(DisclaimerAction::none{});
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &DisclaimerViewController::apply)));
    // The history entry is only updated when a car is selected; with none it is left as it is.
    if (const auto& car = CarRecordStore::shared().selectedCarRecord)
        DataController::shared().updateHistory(currentHistoryId().copy(), car->CarID, car->CarName);
}

void DisclaimerViewController::viewDidAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidAppear(animated);
    viewModel->onViewDidAppear();
}

void DisclaimerViewController::apply(const IDisclaimerViewModel::Action& action)
{
    if (const auto* dismissPopup = std::get_if<DisclaimerAction::dismissPopup>(&action)) {
        // The pop-up is held weakly, so if it is already gone both the dismissal and its
        // completion are skipped.
        if (const auto popup = popupVc.lock())
            popup->dismiss(true, dismissPopup->completion);
    } else if (const auto* dismissAll = std::get_if<DisclaimerAction::dismiss>(&action)) {
        dismiss(true, dismissAll->completion);
    } else if (std::holds_alternative<DisclaimerAction::showDisclaimerPop>(action)) {
        showDisclaimerPop();
    }
}

void DisclaimerViewController::showDisclaimerPop()
{
    auto popup = std::make_shared<DisclaimerPopViewController>();
    popup->viewModel = viewModel;
    popup->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    // popupTransition_ is created once in the constructor, and every pop-up this screen presents
    // gets that same transition.
    popup->setTransitioningDelegate(popupTransition_);
    present(popup, true);
    // Only a weak reference is kept; apply locks it again when a dismissPopup arrives.
    popupVc = popup;
}

} // namespace tolvane::app
