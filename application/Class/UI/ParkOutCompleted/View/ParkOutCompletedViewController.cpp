/*
 * Shows the park-out completion screen: it sets the title and exit texts, draws the car picture
 * the view model sends, and passes the exit tap, after a statistics event, to the view model.
 */
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedScene.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace tolvane::app {

void ParkOutCompletedViewController::loadView()
{
    ParkOutCompletedScene::build(*this);
}

void ParkOutCompletedViewController::viewDidLoad()
{
    TolvaneBaseViewController::viewDidLoad();
    if (!viewModel)
        foundation::fatalError("ParkOutCompletedViewController has no view model");
    // Only the car-image action is handled; other actions leave the screen unchanged.
    cancellables.insert(viewModel->action().sink(
        foundation::whileAlive(this, [](ParkOutCompletedViewController& self, const ParkOutCompletedAction& action) {
            if (const auto* image = std::get_if<ParkOutCompletedAction::setCarImage>(&action.value))
                self.myCarImageView->setImage(ScreenElements::carPicture(
                    image->carImagePath, "#Tolvane_VehicleIcon", self.myCarImageView->bounds().size));
        })));
    const auto languages = textLanguages();
    titleLabel->setText(R::string::localizable::ParkOutCompleted_TitleLabel(languages));
    exitButton->setTitle(R::string::localizable::ParkOutCompleted_ExitButton(languages), exitButton->state());
    // Called after the subscription, so the car image the view model sends at once is drawn.
    viewModel->viewDidLoad();
}

void ParkOutCompletedViewController::tapExitButton()
{
    sendStatisticsEvent("tirmalunesko/bocheyiwancheng/queding");
    // The view model, not the screen, decides how leaving ends the run.
    viewModel->exit();
}

} // namespace tolvane::app
