/*
 * Shows the arrival screen's car picture and announcement. viewDidLoad subscribes to the view
 * model's actions and sends the selected car's picture path through them, so it reaches the
 * picture view. Only then does it tell the model the screen loaded, which closes the run. The
 * navigation bar's exit button asks the model for the stop confirmation.
 */
#include "Class/UI/Arrival/View/ArrivalViewController.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace tolvane::app {

void ArrivalViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const ui::Rect area = ScreenElements::contentArea();
    auto root = ScreenElements::groundView();
    const double width = area.size.width - 48;
    carImageView = ScreenElements::picture({24, area.minY() + 72, width, width * 0.75});
    announceLabel = ScreenElements::label({24, carImageView->frame().maxY() + 40, width, 72}, 22, ui::FontWeight::semibold);
    root->addSubview(carImageView);
    root->addSubview(announceLabel);
    setView(root);
}

void ArrivalViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    cancellables.insert(viewModel->actionPublisher().sink(
        foundation::whileAlive(this, [](ArrivalViewController& self, const IArrivalViewModel::Action& action) {
            if (const auto* image = std::get_if<ArrivalAction::setCarImage>(&action))
                self.carImageView->setImage(ScreenElements::carPicture(
                    image->carImagePath, "#Tolvane_VehicleIcon", self.carImageView->bounds().size));
        })));
    announceLabel->setText(R::string::localizable::Arrival_Announce(textLanguages()));
    const auto& selected = CarRecordStore::shared().selectedCarRecord;
    // With no car selected the path is nullopt and is passed to carPicture as such.
    viewModel->setAction(ArrivalAction::setCarImage{selected ? std::optional(selected->CarImagePath) : std::nullopt});
    viewModel->viewDidLoad();
}

void ArrivalViewController::tapNavigationButtonExit()
{
    loopChecker_.check(typeid(*this));
    viewModel->confirmExit();
}

} // namespace tolvane::app
