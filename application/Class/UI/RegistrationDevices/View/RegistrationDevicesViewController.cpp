/*
 * Lists the connected units in a table so the user can pick the one to register, and passes that
 * pick to the view model. On each appearance it subscribes to the view model's actions and then
 * starts the search. The dataBinding action makes this controller the table's delegate and data
 * source. Both that action and reloadDeviceList then post a reload. When the app becomes active
 * again while the screen is on a window, the subscriptions are dropped and the appearance steps
 * run again. The table has one row more than there are units, and that last row is never filled.
 */
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesViewController.h"

#include "Class/Model/Terminal/Terminal.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunIndependent.h"
#include "Class/SharedObject/Application.h"
#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Base/View/LabelAttributes.h"
#include "Class/UI/Base/View/ScenePalette.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/RegistrationDevices/View/RegistrationDevicesView.h"
#include "Class/UI/RegistrationDevices/View/TerminalCell.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Font.h"
#include "ui/Label.h"

namespace tolvane::app {

void RegistrationDevicesViewController::loadView()
{
    // The three raw pointers point into members of root, so they stay valid only as long as root
    // lives.
    auto root = std::make_shared<RegistrationDevicesView>();
    titleLabel = root->titleLabel.get();
    deviceList = root->deviceList.get();
    carPlayLabel = root->carPlayLabel.get();
    setView(root);
}

void RegistrationDevicesViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    // The observation is kept in a member, and each activation notification replays the appearance
    // steps through viewDidBecomeActive.
    didBecomeActiveObservation_ =
        foundation::NotificationCenter::defaultCenter().addObserver(Application::didBecomeActiveNotification,
            foundation::whileAlive(this, &RegistrationDevicesViewController::viewDidBecomeActive));
    setTexts();
}

void RegistrationDevicesViewController::setTexts()
{
    const auto languages = textLanguages();
    titleLabel->setText(R::string::localizable::RegistrationDevices_Title(languages));
    carPlayLabel->setText(R::string::localizable::RegistrationDevices_Infomation(languages) + "\n" +
                          R::string::localizable::RegistrationDevices_Infomation_CarPlay(languages));
}

void RegistrationDevicesViewController::viewWillAppear(bool animated)
{
    ScreenViewController::viewWillAppear(animated);
    navigationItem().setTitleView(ScenePalette::navigationTitle(R::string::localizable::FirstRegistration_Register(textLanguages())));
    // Each appearance adds one more sink, which is why viewDidBecomeActive empties cancellables
    // before calling this again.
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &RegistrationDevicesViewController::apply)));
    // The sink is inserted before the search starts so that the dataBinding action sent by
    // startSearchingTerminals reaches apply.
    viewModel->startSearchingTerminals();
}

void RegistrationDevicesViewController::viewDidBecomeActive()
{
    // Only a loaded view that is on a window redoes its appearance; an unloaded or off-window
    // screen ignores the activation.
    if (!isViewLoaded() || !view().window())
        return;
    LogManager::print("==================== Active状態遷移直後(RegistrationDevicesViewController) ====================", LogLevel::information,
                      {.function = "viewDidBecomeActive(_:)"});
    // The subscription of the appearance is made again, so the old one goes first.
    cancellables.removeAll();
    viewWillAppear(false);
}

void RegistrationDevicesViewController::apply(const IRegistrationDevicesViewModel::Action& action)
{
    using Action = IRegistrationDevicesViewModel::Action;
    switch (action) {
    case Action::none:
        break;
    // Binding sets delegate and data source, then falls through into the reload so the first list
    // shows without a second action.
    case Action::dataBinding: {
        // The table receives shared pointers to this same controller in both roles.
        auto self = std::static_pointer_cast<RegistrationDevicesViewController>(shared_from_this());
        deviceList->setDelegate(std::static_pointer_cast<ui::ITableViewDelegate>(self));
        deviceList->setDataSource(std::static_pointer_cast<ui::ITableViewDataSource>(self));
        [[fallthrough]];
    }
    case Action::reloadDeviceList:
        // The screen's own list, right in any run.
        runIndependent::post(foundation::whileAlive(this, &RegistrationDevicesViewController::reloadDeviceList));
        break;
    }
}

void RegistrationDevicesViewController::reloadDeviceList()
{
    deviceList->reloadData();
}

void RegistrationDevicesViewController::tapNavigationButtonLeave()
{
    dismiss(true);
}

int RegistrationDevicesViewController::numberOfRows(ui::TableView&, int)
{
    // Plus one for a trailing row: with three units, rows 0 to 2 show units, and row 3 gets height
    // 0 from heightForRow and an unfilled cell from cellForRow.
    return static_cast<int>(viewModel->terms().size()) + 1;
}

std::optional<double> RegistrationDevicesViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    // The row whose index equals the unit count is the extra row and is hidden; every other row
    // scales CELL_HEIGHT by the vertical design factor.
    if (static_cast<size_t>(indexPath.row) == viewModel->terms().size())
        return 0.0;
    return CELL_HEIGHT * DesignScale::vertical();
}

double RegistrationDevicesViewController::heightForHeader(ui::TableView&, int)
{
    return SECTION_SIZE;
}

std::shared_ptr<ui::View> RegistrationDevicesViewController::viewForHeader(ui::TableView& tableView, int)
{
    // The header is built anew on each call, and the label keeps a 20 pt margin on each side, so
    // its width is the table width minus 40.
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, tableView.bounds().width(), SECTION_SIZE});
    header->setBackgroundColor(ScenePalette::background());
    auto label = ScenePalette::label(21, false, ScenePalette::dark());
    label->setBackgroundColor(ui::Color::clear());
    label->setText(R::string::localizable::RegistrationDevices_Explanation(textLanguages()));
    label->setFrame({20, 0, tableView.bounds().width() - 40, SECTION_SIZE});
    LabelAttributes::setAdjustFontSize(*label, true);
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> RegistrationDevicesViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The dequeued cell must be a TerminalCell; any other class stops the app through fatalError.
    auto cell = std::dynamic_pointer_cast<TerminalCell>(tableView.dequeueReusableCell(TerminalCell::reuseIdentifier, indexPath));
    if (!cell)
        foundation::fatalError("The cell \"terminal_cell\" is no TerminalCell");
    const auto& terms = viewModel->terms();
    const auto row = static_cast<size_t>(indexPath.row);
    // The extra row, and any row beyond a list that has shrunk, keep the cell as it was dequeued.
    if (row >= terms.size())
        return cell;
    const Terminal& terminal = *terms[row];
    cell->name().setText(terminal.name());
    cell->udid().setText(terminal.udid());
    // A unit counts as registered when a stored car record has its udid as CarID; such a row
    // cannot be tapped, and its name label is disabled and prefixed with the registered text.
    const bool registered = viewModel->isRegistered(terminal.udid());
    cell->setUserInteractionEnabled(!registered);
    cell->name().setEnabled(!registered);
    if (registered)
        cell->name().setText(R::string::localizable::RegistrationDevices_Registered(textLanguages()) + terminal.name());
    return cell;
}

void RegistrationDevicesViewController::didSelectRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    LogManager::print("Try to open new terminal when a terminal is selected from list in startup view.", LogLevel::information,
                      {.function = "tableView(_:didSelectRowAt:)"});
    // The raw row index goes to selectTerminal, which ignores indices past the list, the extra row
    // included.
    viewModel->selectTerminal(static_cast<size_t>(indexPath.row));
}

} // namespace tolvane::app
