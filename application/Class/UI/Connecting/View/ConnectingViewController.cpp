/*
 * Builds and drives the connecting screen: loadView lays out fixed rows and two buttons that share
 * one slot, and viewDidLoad fills the static texts. Each appearance subscribes to the view model's
 * actions and starts or resumes the wait. The model's label actions rewrite the title and guide,
 * and its time-out action turns the screen into its end-only state through showTimeoutAlert.
 */
#include "Class/UI/Connecting/View/ConnectingViewController.h"

#include "Class/Model/SelectedCarName.h"
#include "Class/Run/RunEnd.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"

#include "R.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace tolvane::app {
namespace {

// A car's name as a title shows it: its spaces do not break, so a title too long for one line
// breaks before the name rather than inside it.
std::string unbrokenName(const std::string& name)
{
    std::string result;
    for (const char c : name)
        result += c == ' ' ? "\u00A0" : std::string(1, c);
    return result;
}

} // namespace

void ConnectingViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const ui::Rect area = ScreenElements::contentArea();
    auto root = ScreenElements::groundView();
    // Rows are placed from the content area's top with a 24 margin on each side, so a 375-wide
    // area gives 327-wide labels.
    const double width = area.size.width - 48;
    connectingLabel = ScreenElements::label({24, area.minY() + 24, width, 64}, 22, ui::FontWeight::semibold);
    guideLabel = ScreenElements::label({24, area.minY() + 92, width, 48}, 15, ui::FontWeight::regular, ScreenElements::muted());
    smartKeyImage = ScreenElements::picture({area.midX() - 100, area.minY() + 152, 96, 120}, ScreenElements::asset("smartKey", {96, 120}));
    BTConnect = ScreenElements::picture({area.midX() + 8, area.minY() + 172, 96, 80});
    waitLabel = ScreenElements::label({24, area.minY() + 296, width, 24}, 15, ui::FontWeight::medium);
    carPlayLabel = ScreenElements::label({24, area.minY() + 332, width, 96}, 14, ui::FontWeight::regular, ScreenElements::muted());
    appendLabel = ScreenElements::label({24, area.minY() + 440, width, 48}, 15, ui::FontWeight::medium);
    appendLabel->setHidden(true);
    // Both buttons take the same bottom slot, and only one is visible at a time: back while
    // waiting, end after the time-out.
    backButton = ScreenElements::secondaryButton({24, area.maxY() - 72, width, 52});
    endButton = ScreenElements::primaryButton({24, area.maxY() - 72, width, 52});
    backButton->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapBackButton(); });
    endButton->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapEndButton(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{connectingLabel, guideLabel, smartKeyImage, BTConnect, waitLabel,
                                                                             carPlayLabel, appendLabel, backButton, endButton})
        root->addSubview(view);
    setView(root);
}

void ConnectingViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    const auto languages = textLanguages();
    // Button titles and hints are set once here; the title and guide labels get their text only
    // from the view model's actions.
    backButton->setTitle(R::string::localizable::Connecting_Back(languages), backButton->state());
    endButton->setTitle(R::string::localizable::Connecting_End(languages), endButton->state());
    carPlayLabel->setText(R::string::localizable::Connecting_Infomation(languages));
    waitLabel->setText(R::string::localizable::Connecting_Description(languages));
    appendLabel->setText(R::string::localizable::Connecting_App_End(languages));
}

void ConnectingViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    setNavigationBarLeftButton();
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &ConnectingViewController::apply)));
    // The buttons are reset before startConnecting because a model that already timed out answers
    // it with changeViewAlert, and showTimeoutAlert must be the last to set them.
    backButton->setHidden(false);
    endButton->setHidden(true);
    ScreenElements::showLibraryGif(*BTConnect, "BT_icon_spec");
    if (!hasAppeared_) {
        // A screen pushed anew waits afresh; its own later appearances keep a time-out.
        hasAppeared_ = true;
        viewModel->beginNewScreen();
    }
    viewModel->startConnecting();
}

void ConnectingViewController::viewWillDisappear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillDisappear(animated);
    // Leaving stops the ticks and drops the start time, but the model's time-out flag stays, so
    // coming back to a timed-out model shows the time-out state again.
    viewModel->removeStopConfirmation();
    viewModel->releaseTimer();
}

void ConnectingViewController::clearStackAlert()
{
    loopChecker_.check(typeid(*this));
    // The same teardown as disappearing, done after the base clears its stacked alerts.
    TolvaneBaseViewController::clearStackAlert();
    viewModel->removeStopConfirmation();
    viewModel->releaseTimer();
}

void ConnectingViewController::apply(const IConnectingViewModel::Action& action)
{
    // Any other case, such as none, changes nothing.
    if (const auto* title = std::get_if<ConnectingAction::setConnectingLabel>(&action))
        connectingLabel->setText(title->text);
    else if (const auto* guide = std::get_if<ConnectingAction::setGuideLabel>(&action))
        guideLabel->setText(guide->text);
    else if (std::holds_alternative<ConnectingAction::changeViewAlert>(action))
        showTimeoutAlert();
}

void ConnectingViewController::showTimeoutAlert()
{
    loopChecker_.check(typeid(*this));
    const auto languages = textLanguages();
    connectingLabel->setText(foundation::LocalizedStrings::format(R::string::localizable::Connecting_Timeout_Title(languages), {unbrokenName(selectedCarName())}));
    guideLabel->setText(R::string::localizable::Connecting_Timeout_Description(languages));
    carPlayLabel->setText(R::string::localizable::Connecting_Timeout_Infomation(languages));
    waitLabel->setHidden(true);
    appendLabel->setHidden(false);
    // The hints move up into the room the pictures leave.
    const ui::Rect hints = carPlayLabel->frame();
    // Positions derive from guideLabel, which never moves, so the time-out action repeated at each
    // tick lands on the same frames: the guide ends at top+140, the hints move from top+332 to
    // top+164, and the closing text moves from top+440 to top+276.
    carPlayLabel->setFrame({hints.minX(), guideLabel->frame().maxY() + 24, hints.size.width, hints.size.height});
    const ui::Rect closing = appendLabel->frame();
    appendLabel->setFrame({closing.minX(), carPlayLabel->frame().maxY() + 16, closing.size.width, closing.size.height});
    smartKeyImage->setHidden(true);
    BTConnect->setHidden(true);
    backButton->setHidden(true);
    endButton->setHidden(false);
    // Any CustomAlertController presented over the screen is dismissed without animation.
    if (auto* alert = dynamic_cast<CustomAlertController*>(presentedViewController()))
        alert->dismiss(false);
}

void ConnectingViewController::onTapBackButton()
{
    loopChecker_.check(typeid(*this));
    // Back and the navigation leave button behave the same: the model stops the wait, cancels the
    // open and shows the connection confirmation.
    viewModel->cancelConnecting();
}

void ConnectingViewController::tapNavigationButtonLeave()
{
    loopChecker_.check(typeid(*this));
    viewModel->cancelConnecting();
}

void ConnectingViewController::onTapEndButton()
{
    loopChecker_.check(typeid(*this));
    std::weak_ptr<IConnectingViewModel> weak = viewModel;
    // The end is posted onto the current run rather than called here, and the weak pointer makes
    // it do nothing if the view model is gone by then.
    baseViewModel->endOfTheRun().currentRun().post(foundation::whileAlive(weak, [](auto& self) { self.endConnecting(); }));
}

} // namespace tolvane::app
