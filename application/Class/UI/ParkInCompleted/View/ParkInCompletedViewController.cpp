/*
 * Drives the park-in completion screen: it starts waiting, with a turning spinner and a hidden
 * exit button and note, then applies the view model's actions to set the car picture, show or hide
 * the hazard note and switch to the finished state. The exit tap sends a statistics event and
 * hands control back to the host.
 */
#include "Class/UI/ParkInCompleted/View/ParkInCompletedViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/ParkInCompleted/View/ParkInCompletedScene.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AffineTransform.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace tolvane::app {

void ParkInCompletedViewController::loadView()
{
    ParkInCompletedScene::build(*this);
}

void ParkInCompletedViewController::viewDidLoad()
{
    TolvaneBaseViewController::viewDidLoad();
    // The screen cannot work without its view model, so its absence stops the process.
    if (!viewModel)
        foundation::fatalError("ParkInCompletedViewController has no view model");
    cancellables.insert(viewModel->action().sink(foundation::whileAlive(this, &ParkInCompletedViewController::apply)));
    processIndicatorView->setTransform(ui::AffineTransform::scale(1.5, 1.5));
    processIndicatorView->startAnimating();
    // Both stay hidden until the view model asks: the exit button by the finished state, the note
    // by the vehicle's hazard request.
    exitButton->setHidden(true);
    actionLabel->setHidden(true);
    const auto languages = textLanguages();
    titleLabel->setText(R::string::localizable::ParkInCompleted_TitleLabel_Process(languages));
    actionLabel->setText(R::string::localizable::ParkInForgetHazard_ActionLabel_Complete(languages));
    exitButton->setTitle(R::string::localizable::ParkInCompleted_ExitButton(languages), exitButton->state());
    // Called after the subscription so that the actions the view model sends at once already reach
    // apply.
    viewModel->viewDidLoad();
}

void ParkInCompletedViewController::apply(const ParkInCompletedAction& action)
{
    // Action kinds not matched here, such as none, leave the screen unchanged.
    if (const auto* image = std::get_if<ParkInCompletedAction::setCarImage>(&action.value))
        myCarImageView->setImage(ScreenElements::carPicture(image->carImagePath, "#Tolvane_VehicleIcon", myCarImageView->bounds().size));
    else if (const auto* hidden = std::get_if<ParkInCompletedAction::setIsHiddenActionLabel>(&action.value))
        actionLabel->setHidden(hidden->isHidden);
    else if (std::holds_alternative<ParkInCompletedAction::displayCompletedView>(action.value))
        displayCompletedView();
}

void ParkInCompletedViewController::displayCompletedView()
{
    processIndicatorView->stopAnimating();
    exitButton->setHidden(false);
    const auto languages = textLanguages();
    titleLabel->setText(R::string::localizable::ParkInCompleted_TitleLabel_Complete(languages));
    // The note's text is set again, but whether it shows is left to the hide action.
    actionLabel->setText(R::string::localizable::ParkInForgetHazard_ActionLabel_Complete(languages));
}

void ParkInCompletedViewController::tapExitButton()
{
    sendStatisticsEvent("tirmalunesko/bocheyiwancheng/queding");
    leaveForHost();
}

} // namespace tolvane::app
