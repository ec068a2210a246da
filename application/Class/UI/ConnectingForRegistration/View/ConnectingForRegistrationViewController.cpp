/*
 * Shows the registration connection. It borrows the subviews of ConnectingForRegistrationView,
 * plays the connecting GIF and, once loaded, subscribes to its view model before asking it to open
 * the unit. The model's actions either write the unit's name with the wait text or bring up the
 * failure alert, whose single button returns to the previous screen. Leaving by navigation shuts
 * the terminal and pops; disappearing or clearing the stacked alerts stops the answer timer, so
 * its failure cannot fire for a screen that is no longer shown.
 */
#include "Class/UI/ConnectingForRegistration/View/ConnectingForRegistrationViewController.h"

#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/Model/UsageStatistics.h"
#include "Class/Model/Utility/LibraryBundle.h"
#include "Class/UI/Base/View/CustomAlertAction.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/GifImage.h"
#include "Class/UI/Base/View/PopupTransition.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/ConnectingForRegistration/View/ConnectingForRegistrationView.h"

#include "R.h"

#include "foundation/Bundle.h"
#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

#include <QFile>

namespace tolvane::app {
namespace {

// Shown under the unit's name, as written (no translation).
constexpr const char* WAIT_TEXT = "请等待60秒";

} // namespace

void ConnectingForRegistrationViewController::loadView()
{
    auto root = std::make_shared<ConnectingForRegistrationView>();
    // These raw pointers point into root's shared members, so they stay valid only as long as root
    // does.
    deviceName = root->deviceName.get();
    BTConnect = root->BTConnect.get();
    registrationInfo = root->registrationInfo.get();
    registrationDecription = root->registrationDecription.get();
    setView(root);
}

void ConnectingForRegistrationViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    // Subscribing before setTerminalInfo lets the name it sends at once, and any failure it
    // reports, reach apply.
    cancellables.insert(viewModel->actionPublisher().sink(
        foundation::whileAlive(this, &ConnectingForRegistrationViewController::apply)));
    startConnectingAnimation();
    viewModel->setTerminalInfo();
}

void ConnectingForRegistrationViewController::startConnectingAnimation()
{
    // A missing resource or a file that cannot be read leaves the picture empty without any error;
    // otherwise the whole file is read and handed over as bytes.
    const auto path = libraryBundle()->pathForResource("BT_icon_spec", "gif");
    if (!path)
        return;
    QFile file(QString::fromStdString(*path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    GifImage::setGifImage(*BTConnect, foundation::Bytes(bytes.begin(), bytes.end()));
}

void ConnectingForRegistrationViewController::apply(const IConnectingForRegistrationViewModel::Action& action)
{
    using Action = IConnectingForRegistrationViewModel::Action;
    // Only the device name and the failure case act; every other action is ignored.
    if (const auto* command = std::get_if<Action::setDeviceName>(&action.value))
        setTexts(command->name);
    else if (std::holds_alternative<Action::showConnectionFailure>(action.value))
        showConnectionFailedAlert();
}

void ConnectingForRegistrationViewController::setTexts(const std::string& name)
{
    registrationDecription->setText(R::string::localizable::ConnectingForRegistration_Connecting_Infomation(textLanguages()));
    // The name and the wait text sit on two lines of one label.
    deviceName->setText(name + "\n" + WAIT_TEXT);
}

void ConnectingForRegistrationViewController::showConnectionFailedAlert()
{
    const auto languages = textLanguages();
    auto alert = std::make_shared<CustomAlertController>(R::string::localizable::ConnectingForRegistration_ConnectingConfirm_2nd(languages),
                                                         R::string::localizable::ConnectingForRegistration_ConnectingConfirm_1st(languages),
                                                         CustomAlertControlerStyle::alertUpDown);
    // The button holds the base view model weakly, so a tap after the model is gone still records
    // the statistic but pops nothing.
    std::weak_ptr<IBaseViewModel> weakModel = baseViewModel;
    alert->addAction(std::make_shared<CustomAlertAction>(R::string::localizable::ConnectingForRegistration_BackButton(languages),
                                                         CustomAlertControllerAction::defaultAction, [weakModel](CustomAlertAction&) {
                                                             sendStatisticsEvent(
                                                                 "tirmalunesko/qingxuanzeqitacheliang/alert/queding");
                                                             if (auto model = weakModel.lock())
                                                                 model->popTopViewController();
                                                         }));
    // Presented with the shared popup transition instead of the default modal style.
    alert->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    alert->setTransitioningDelegate(popupTransition());
    present(alert, true);
}

void ConnectingForRegistrationViewController::tapNavigationButtonLeave()
{
    // The shutdown's completion is empty, and the pop does not wait for it.
    TerminalStore::shared()->shutdownTerminal([] {});
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void ConnectingForRegistrationViewController::viewWillDisappear(bool animated)
{
    ScreenViewController::viewWillDisappear(animated);
    // Stopping the answer timer keeps it from raising E018 and sending the failure alert after the
    // screen is gone.
    viewModel->stopResponseWaitingTimer();
}

void ConnectingForRegistrationViewController::clearStackAlert()
{
    ScreenViewController::clearStackAlert();
    // The same stop applies when the stacked alerts are cleared.
    viewModel->stopResponseWaitingTimer();
}

} // namespace tolvane::app
