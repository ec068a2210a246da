/*
 * Builds the first-registration screen in code, laid out from the content area: a title label, a
 * vehicle picture, a pairing hint, and two full-width buttons stacked at the bottom. viewDidLoad
 * fills in the texts for the current languages, subscribes to the view model's actions, and then
 * asks for the button layout, which hides the finish button when no car records are saved. Taps on
 * the buttons go to the view model. The navigation leave button ends the run with E003.
 */
#include "Class/UI/FirstRegistration/View/FirstRegistrationViewController.h"

#include "Class/Run/RunEnd.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace tolvane::app {

void FirstRegistrationViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const ui::Rect area = ScreenElements::contentArea();
    auto root = ScreenElements::groundView();
    // Margins of 24 on both sides, so the content width minus 48.
    const double width = area.size.width - 48;
    registerLabel = ScreenElements::label({24, area.minY() + 48, width, 96}, 22, ui::FontWeight::semibold);
    // The picture is 112 square and centred horizontally: its x is midX minus half of 112.
    root->addSubview(ScreenElements::picture({area.midX() - 56, area.minY() + 176, 112, 112}, ScreenElements::asset("icon_vehicle", {112, 112})));
    pairingLabel = ScreenElements::label({24, area.minY() + 312, width, 48}, 16, ui::FontWeight::regular, ScreenElements::muted());
    // The buttons count up from the bottom. Finish sits 72 above maxY and add sits 140 above,
    // which leaves 16 points between the two 52-point buttons.
    registCompleteBtn = ScreenElements::secondaryButton({24, area.maxY() - 72, width, 52});
    addPairingBtn = ScreenElements::primaryButton({24, area.maxY() - 140, width, 52});
    addPairingBtn->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapAddVehicleButton(); });
    registCompleteBtn->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { tapRegistComplete(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{registerLabel, pairingLabel, addPairingBtn, registCompleteBtn})
        root->addSubview(view);
    setView(root);
}

void FirstRegistrationViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    const auto languages = textLanguages();
    registerLabel->setText(R::string::localizable::FirstRegistration_Register(languages));
    pairingLabel->setText(R::string::localizable::FirstRegistration_Pairing(languages));
    addPairingBtn->setTitle(R::string::localizable::FirstRegistration_AddCar(languages), addPairingBtn->state());
    registCompleteBtn->setTitle(R::string::localizable::FirstRegistration_Finish(languages), registCompleteBtn->state());
    // The subscription has to exist before updateButtonLayout runs, or the setButtonLayout it
    // sends would find no sink.
    cancellables.insert(viewModel->actionPublisher().sink(foundation::whileAlive(
        this, [](FirstRegistrationViewController& self, const IFirstRegistrationViewModel::Action& action) {
            // Only setButtonLayout is handled. When hasCarRecord is false the finish button is
            // hidden.
            if (const auto* layout = std::get_if<FirstRegistrationAction::setButtonLayout>(&action))
                self.registCompleteBtn->setHidden(!layout->hasCarRecord);
        })));
    // This call sends the action that sets the finish button's first visibility.
    viewModel->updateButtonLayout();
}

void FirstRegistrationViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    navigationItem().setTitleView(ScreenElements::navigationTitle(R::string::localizable::FirstRegistration_Register(textLanguages())));
}

void FirstRegistrationViewController::onTapAddVehicleButton()
{
    loopChecker_.check(typeid(*this));
    viewModel->addVehicle();
}

void FirstRegistrationViewController::tapRegistComplete()
{
    loopChecker_.check(typeid(*this));
    viewModel->finishRegistration();
}

void FirstRegistrationViewController::tapNavigationButtonLeave()
{
    loopChecker_.check(typeid(*this));
    // Leaving ends the run with E003, the same code the disclaimer uses when the user declines.
    baseViewModel->endOfTheRun().endAs(EventCode::E003);
}

} // namespace tolvane::app
