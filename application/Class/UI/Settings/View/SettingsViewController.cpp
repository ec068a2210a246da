/*
 * Settings menu shown over a navigation stack: three sections of 2, 1 and 3 rows, built from nib
 * cells that each get the view model. Row taps and table commands go through that view model. Its
 * actions arrive in apply and can deselect a row, present an alert, close the screen, or close it
 * and then show first registration. Every close drops the action subscription and runs the
 * disappearance step before dismissing without animation, and an animated close first adds a push
 * transition from the right to the window. Whether the registration row is enabled depends on
 * which screen is on top of the stack beneath the menu.
 */
#include "Class/UI/Settings/View/SettingsViewController.h"

#include "Class/Model/Utility/LibraryBundle.h"
#include "Class/UI/Activation/View/ActivationViewController.h"
#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Base/View/NavigationTitleLabel.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/View/WindowPushTransition.h"
#include "Class/UI/Base/ViewModel/IConnectingTimeoutQuery.h"
#include "Class/UI/Connecting/View/ConnectingViewController.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"
#include "Class/UI/Disclaimer/View/DisclaimerViewController.h"
#include "Class/UI/Settings/View/MenuStyle.h"
#include "Class/UI/Settings/View/SettingsTableViewCell.h"
#include "Class/UI/Settings/View/SoundMuteCell.h"
#include "Class/UI/Settings/View/SoundSliderCell.h"
#include "Class/UI/Settings/View/VersionCell.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/Overloaded.h"
#include "foundation/WhileAlive.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/NibRegistry.h"
#include "ui/Window.h"

#include <array>

namespace tolvane::app {
namespace {

// Section 0 holds the sound mute and slider rows, the last row of section 2 is the version, and
// the remaining rows are settings cells.
constexpr std::array<int, 3> ROW_COUNTS{2, 1, 3};
// A row index equal to its section's entry here would be hidden; no row of this table is.
constexpr std::array<int, 3> AVAILABLE_ROW_COUNTS{2, 3, 3};

template <class Controller>
bool isA(const ui::ViewController* controller)
{
    // The dynamic cast also accepts subclasses of Controller.
    return dynamic_cast<const Controller*>(controller) != nullptr;
}

// A new cell from its nib; none when the nib makes no cell of that class.
template <class Cell>
std::shared_ptr<Cell> cellFromNib(const std::string& nib)
{
    return std::dynamic_pointer_cast<Cell>(ui::NibRegistry::shared().instantiate(nib));
}

std::string appVersionText()
{
    std::string version = libraryBundle()->shortVersionString();
    // An empty version stops the app rather than showing a bare "Ver." label.
    if (version.empty())
        foundation::fatalError("The library bundle has no short version string");
    return version;
}

bool hasConnectingTimedOut(const ConnectingViewController& connecting)
{
    // A connecting view model that does not offer the query counts as not timed out.
    const auto query = std::dynamic_pointer_cast<IConnectingTimeoutQuery>(connecting.viewModel);
    return query && query->hasConnectingTimedOut();
}

} // namespace

// Life cycle

void SettingsViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    if (!viewModel)
        foundation::fatalError("SettingsViewController has no view model");
    // The subscription lives in settingsCancellables, which closeWithoutTransition empties.
    settingsCancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &SettingsViewController::apply)));
    tableView = std::make_shared<ui::TableView>(view().bounds());
    const auto self = std::static_pointer_cast<SettingsViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<ui::ITableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::ITableViewDelegate>(self));
    view().setBackgroundColor(MenuStyle::background());
    tableView->setBackgroundColor(MenuStyle::background());
    tableView->setSectionHeaderTopPadding(0);
    setupNavigationBar();
    tableView->setSeparatorInset({.top = 10, .left = 0, .bottom = 0, .right = 0});
    // Grouped rows: no empty rows drawn under the last section.
    tableView->setTableFooterView(std::make_shared<ui::View>());
    view().addSubview(tableView);
    viewModel->notifyDisplayOutsideSdkControl(true);
}

void SettingsViewController::viewWillAppear(bool animated)
{
    ScreenViewController::viewWillAppear(animated);
    navigationItem().setTitleView(makeNavigationTitleLabel(R::string::localizable::Settings_Title(textLanguages())));
    // The flag is recomputed only when the presenter is a navigation controller with at least one
    // screen; otherwise it keeps its last value. screenUnderAllowsVehicleRow reads back() relying
    // on this check.
    if (auto* under = dynamic_cast<ui::NavigationController*>(presentingViewController()); under && !under->viewControllers().empty())
        isEnableRegistrationCell = screenUnderAllowsVehicleRow();
    tableView->reloadData();
}

void SettingsViewController::viewWillLayoutSubviews()
{
    ScreenViewController::viewWillLayoutSubviews();
    // The table is reloaded only when its frame actually changes, so cells are rebuilt for a new
    // size and not on every layout pass.
    if (tableView && tableView->frame() != view().bounds()) {
        tableView->setFrame(view().bounds());
        tableView->reloadData();
    }
}

bool SettingsViewController::screenUnderAllowsVehicleRow() const
{
    const auto* under = dynamic_cast<ui::NavigationController*>(presentingViewController());
    const ui::ViewController* last = under->viewControllers().back().get();
    // The connecting screen allows the row only while its connection has not timed out; otherwise
    // only the disclaimer, touch pre-confirmation, activation and connection confirmation screens
    // allow it.
    if (const auto* connecting = dynamic_cast<const ConnectingViewController*>(last))
        return !hasConnectingTimedOut(*connecting);
    return isA<DisclaimerViewController>(last) || isA<TouchPreConfirmationViewController>(last) || isA<ActivationViewController>(last) ||
           isA<ConnectionConfirmationViewController>(last);
}

// Leaving

void SettingsViewController::tapNavigationButtonLeave()
{
    // The push from the left is added before the view model decides how to close.
    if (ui::Window* window = view().window())
        addPushTransition(*window, PushSubtype::fromLeft);
    viewModel->onTapCloseButton();
}

void SettingsViewController::dismiss(bool animated, Completion completion)
{
    // The animated flag only chooses whether a push transition is added; the dismissal itself is
    // never animated.
    dismissWithTransition(animated, std::move(completion));
}

void SettingsViewController::dismissWithTransition(bool withTransition, Completion completion)
{
    if (withTransition)
        if (ui::Window* window = view().window()) {
            // Animations already running on the window are removed before the push from the right
            // is added.
            window->layer().removeAllAnimations();
            addPushTransition(*window, PushSubtype::fromRight);
        }
    closeWithoutTransition(std::move(completion));
}

void SettingsViewController::closeWithoutTransition(Completion completion)
{
    // The subscription goes first, then the disappearance step is called directly before the
    // non-animated dismissal.
    settingsCancellables.removeAll();
    TolvaneBaseViewController::viewWillDisappear(false);
    ui::ViewController::dismiss(false, std::move(completion));
}

// Actions

void SettingsViewController::apply(const SettingsAction& action)
{
    std::visit(foundation::Overloaded{
                   [this](const SettingsAction::deselectRow& command) { tableView->deselectRow(command.at, command.animated); },
                   [this](const SettingsAction::presentAlert& command) { presentAlert(command.title, command.alertActions); },
                   [this](const SettingsAction::dismiss&) { closeWithoutTransition({}); },
                   [this](const SettingsAction::dismissAndShowFirstRegistration&) {
                       // First registration is shown only after the dismissal completes, through
                       // the view model captured in the completion.
                       dismissWithTransition(true, [model = viewModel] { model->showSettingsFirstRegistration(); });
                   },
                   [](const auto&) {},
               },
               action.value);
}

// Table

int SettingsViewController::numberOfRows(ui::TableView&, int section)
{
    // A section outside the three known ones has no rows.
    return section >= 0 && section < static_cast<int>(ROW_COUNTS.size()) ? ROW_COUNTS[static_cast<size_t>(section)] : 0;
}

std::optional<double> SettingsViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    // With counts 2, 1, 3 against 2, 3, 3, no existing row index matches, so every row gets
    // CELL_SIZE times the vertical factor.
    const bool hidden = indexPath.section >= 0 && indexPath.section < static_cast<int>(AVAILABLE_ROW_COUNTS.size()) &&
                        indexPath.row == AVAILABLE_ROW_COUNTS[static_cast<size_t>(indexPath.section)];
    return hidden ? 0 : CELL_SIZE * DesignScale::vertical();
}

double SettingsViewController::heightForHeader(ui::TableView&, int)
{
    return SECTION_HEADER_SIZE * DesignScale::vertical();
}

std::shared_ptr<ui::TableViewCell> SettingsViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    std::shared_ptr<ui::TableViewCell> cell;
    // Each call builds a new cell from its nib; cells are not reused.
    if (indexPath.section == 0 && indexPath.row == 0) {
        if (auto mute = cellFromNib<SoundMuteCell>("SoundMuteCell")) {
            mute->setup(viewModel);
            cell = mute;
        }
    } else if (indexPath.section == 0 && indexPath.row == 1) {
        if (auto slider = cellFromNib<SoundSliderCell>("SoundSliderCell")) {
            slider->setup(viewModel);
            cell = slider;
        }
    } else if (indexPath.section == 2 && indexPath.row == 2) {
        if (auto version = cellFromNib<VersionCell>("VersionCell")) {
            version->setVersion("Ver." + appVersionText());
            cell = version;
        }
    } else if (indexPath.section != 0) {
        if (auto row = cellFromNib<SettingsTableViewCell>("SettingsTableViewCell")) {
            row->setup(viewModel, indexPath, isEnableRegistrationCell);
            cell = row;
        }
    }
    // When a nib yields no cell of the expected class, or section 0 is asked for a row past 1, a
    // plain empty cell is returned so the table always gets one.
    return cell ? cell : std::make_shared<ui::TableViewCell>();
}

void SettingsViewController::didSelectRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    // The index path goes to the view model unchanged, and the view model decides what the row
    // does.
    viewModel->onSelectCell(indexPath);
}

} // namespace tolvane::app
