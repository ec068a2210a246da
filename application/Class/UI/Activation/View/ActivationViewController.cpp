/*
 * Builds the activation screen and keeps it in step with its view model's actions. viewDidLoad
 * subscribes apply to the action stream, then sends none and starts the time-out. viewWillAppear
 * asks the model for the selected car, whose name, picture and start-button choice come back
 * through apply. The start and power-on buttons share one frame, and apply shows one of them once
 * the vehicle's request is known. Each tap reports a statistics key through the helper, then hands
 * on to the view model.
 */
#include "Class/UI/Activation/View/ActivationViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace tolvane::app {
namespace {

constexpr const char* POWER_ON_KEY = "tirmalunesko/lanyayilianjie/qidongcheliang";

} // namespace

void ActivationViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const ui::Rect area = ScreenElements::contentArea();
    auto root = ScreenElements::groundView();
    // 24-point margins on each side and a 4:3 picture: a 375-wide content area gives width 327 and
    // a picture 245.25 high.
    const double width = area.size.width - 48;
    carImageView = ScreenElements::picture({24, area.minY() + 40, width, width * 0.75});
    connectionSuccessLabel = ScreenElements::label({24, carImageView->frame().maxY() + 28, width, 84}, 19, ui::FontWeight::semibold);
    backButton = ScreenElements::secondaryButton({24, area.maxY() - 72, width, 52});
    startButton = ScreenElements::primaryButton({24, area.maxY() - 140, width, 52});
    // Same frame as startButton: the two overlap, and apply keeps only one of them visible.
    powerOnButton = ScreenElements::primaryButton({24, area.maxY() - 140, width, 52});
    powerOnButton->setBackgroundColor(ui::Color::rgb255(0xFF, 0x5A, 0x4E));
    // The storyboard's title of the power-on button.
    powerOnButton->setTitle(R::string::localizable::Activation_PowerOn(textLanguages()), ui::ControlState::normal);
    startButton->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapActivateButton(); });
    powerOnButton->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapPowerOnButton(); });
    backButton->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapBack(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{carImageView, connectionSuccessLabel, startButton, powerOnButton,
                                                                             backButton})
        root->addSubview(view);
    setView(root);
}

void ActivationViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    const auto languages = textLanguages();
    // Neither start button shows until the vehicle's request arrives; the back button stays
    // visible throughout.
    startButton->setHidden(true);
    powerOnButton->setHidden(true);
    startButton->setTitle(R::string::localizable::Activation_Start(languages), startButton->state());
    backButton->setTitle(R::string::localizable::Activation_Back(languages), backButton->state());
    powerOnButton->titleLabel().setTextAlignment(ui::TextAlignment::center);
    // Subscribed before the none action and before loadScreenContents runs in viewWillAppear, so
    // the name, picture and button actions the model sends later reach apply.
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &ActivationViewController::apply)));
    // none matches no branch of apply, so it changes nothing on screen.
    viewModel->setAction(ActivationAction::none{});
    ScreenViewController::viewDidLoad();
    viewModel->startTimeoutCheck();
}

void ActivationViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    navigationItem().setTitleView(ScreenElements::navigationTitle("Tolvane辅助"));
    // Runs on each appearance; with no car selected the model stops the time-out and returns to
    // the root screen instead.
    viewModel->loadScreenContents();
}

void ActivationViewController::clearStackAlert()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::clearStackAlert();
    viewModel->stopTimeoutCheck();
}

void ActivationViewController::apply(const IActivationViewModel::Action& action)
{
    if (const auto* name = std::get_if<ActivationAction::setConnectionSuccessLabel>(&action)) {
        // Kept so setConnectionText can redraw the line when the button case arrives later.
        carName = name->carName;
        setConnectionText();
    } else if (const auto* image = std::get_if<ActivationAction::setCarImage>(&action)) {
        carImageView->setImage(ScreenElements::carPicture(image->carImagePath, "#Tolvane_VehicleIcon", carImageView->bounds().size));
    } else if (const auto* buttons = std::get_if<ActivationAction::setButtonImage>(&action)) {
        isReceivedParkOut = buttons->isReceivedParkOut;
        startButton->setHidden(buttons->isReceivedParkOut);
        // Park-out shows power-on and park-in shows start: exactly one of the two is visible after
        // this.
        powerOnButton->setHidden(!buttons->isReceivedParkOut);
        // Redrawn because the park-out line differs from the connection line.
        setConnectionText();
    }
}

void ActivationViewController::setConnectionText()
{
    // No request yet (nullopt) reads as park-in. The park-out text is fixed and carries no car
    // name.
    if (isReceivedParkOut.value_or(false)) {
        connectionSuccessLabel->setText("蓝牙已连接\n点击“启动车辆”开始泊车");
        return;
    }
    // An empty name fills the placeholder until setConnectionSuccessLabel arrives.
    connectionSuccessLabel->setText(foundation::LocalizedStrings::format(
        R::string::localizable::Activation_Connection_Success(textLanguages()), {carName.value_or("")}));
}

void ActivationViewController::onTapActivateButton()
{
    loopChecker_.check(typeid(*this));
    sendStatisticsEvent("tirmalunesko/lanyayilianjie/kaishi");
    viewModel->requestStart();
}

void ActivationViewController::onTapPowerOnButton()
{
    loopChecker_.check(typeid(*this));
    sendStatisticsEvent(POWER_ON_KEY);
    // Same model call as the start button; only the statistics key differs.
    viewModel->requestStart();
}

void ActivationViewController::onTapBack()
{
    loopChecker_.check(typeid(*this));
    // The host counts the change of car under the power-on button's key.
    sendStatisticsEvent(POWER_ON_KEY);
    viewModel->changeVehicle();
}

} // namespace tolvane::app
