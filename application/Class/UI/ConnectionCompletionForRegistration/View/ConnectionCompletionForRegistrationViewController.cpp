/*
 * Shows the unit the registration connected to. loadView takes the view's name label, car image
 * and add button and wires the button to registerCar. viewDidLoad subscribes to the view model
 * before calling loadDevice, so the name that loadDevice publishes fills the label.
 */
#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationViewController.h"

#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/ConnectionCompletionForRegistration/View/ConnectionCompletionForRegistrationView.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace tolvane::app {

void ConnectionCompletionForRegistrationViewController::loadView()
{
    auto root = std::make_shared<ConnectionCompletionForRegistrationView>();
    deviceName = root->deviceName.get();
    carImageView = root->carImageView.get();
    addButton = root->addButton.get();
    addButton->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(this, &ConnectionCompletionForRegistrationViewController::onTapRegisterButton));
    setView(root);
}

void ConnectionCompletionForRegistrationViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    cancellables.insert(viewModel->actionPublisher().sink(
        foundation::whileAlive(this, &ConnectionCompletionForRegistrationViewController::apply)));
    addButton->setTitle(R::string::localizable::ConnectionCompletionForRegistration_Add(textLanguages()), addButton->state());
    viewModel->loadDevice();
}

void ConnectionCompletionForRegistrationViewController::apply(const IConnectionCompletionForRegistrationViewModel::Action& action)
{
    using Action = IConnectionCompletionForRegistrationViewModel::Action;
    // Only setDeviceView changes the screen; other actions are ignored.
    if (const auto* command = std::get_if<Action::setDeviceView>(&action.value))
        deviceName->setText(command->deviceName);
}

void ConnectionCompletionForRegistrationViewController::onTapRegisterButton()
{
    viewModel->registerCar();
}

void ConnectionCompletionForRegistrationViewController::tapNavigationButtonLeave()
{
    // Leaving disconnects the terminal first, then dismisses the screen with animation.
    viewModel->disconnectTerminal();
    dismiss(true);
}

} // namespace tolvane::app
