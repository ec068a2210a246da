/*
 * Lists the tutorial topics in a table, one row per TutorialMenuItem case, each with a localised
 * title and description. A selected item is passed to the view model. The controller is both
 * delegate and data source of its table. Cells are made through the nib registry under
 * TutorialMenuCell's reuse identifier. Row heights scale with the screen height measured once. The
 * Dummy row has zero height, no text and no action when tapped. A new table width reloads every
 * row.
 */
#include "Class/UI/Tutorial/View/TutorialMenuViewController.h"

#include "Class/Model/Utility/LogManager.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Tutorial/View/Outlet.h"
#include "Class/UI/Tutorial/View/TutorialMenuCell.h"
#include "Class/UI/Tutorial/View/TutorialScenes.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NibRegistry.h"
#include "ui/ScreenMetrics.h"

namespace tolvane::app {
namespace {

namespace text = R::string::localizable;

// The main screen's size, measured once for the process.
const ui::Size& screenSize()
{
    // Measured on the first call only, so later size changes of the screen are not seen here.
    static const ui::Size size = ui::ScreenMetrics::shared().mainBounds().size;
    return size;
}

TutorialMenuItem itemOfRow(int row)
{
    // The row number is used as the item's raw value, so rows follow raw-value order. A row with
    // no matching case stops the process.
    const auto item = foundation::fromRaw<TutorialMenuItem>(row);
    if (!item)
        foundation::fatalError("no tutorial menu item for row " + std::to_string(row));
    return *item;
}

} // namespace

std::string TutorialMenuViewController::menuItemTitle(TutorialMenuItem item)
{
    const auto languages = textLanguages();
    switch (item) {
// Generates one case per topic from TOLVANE_TUTORIAL_MENU_TOPICS by pasting the topic name into
// the accessor name, giving TutorialMenu_<name>Title.
#define TOLVANE_CASE(name, raw) \
    case TutorialMenuItem::name: \
        return text::TutorialMenu_##name##Title(languages);
        TOLVANE_TUTORIAL_MENU_TOPICS(TOLVANE_CASE)
#undef TOLVANE_CASE
    case TutorialMenuItem::Dummy: return {};
    }
    // Reached only for a value outside every listed case.
    return {};
}

std::string TutorialMenuViewController::menuItemDescription(TutorialMenuItem item)
{
    const auto languages = textLanguages();
    switch (item) {
#define TOLVANE_CASE(name, raw) \
    case TutorialMenuItem::name: \
        return text::TutorialMenu_##name##Description(languages);
        TOLVANE_TUTORIAL_MENU_TOPICS(TOLVANE_CASE)
#undef TOLVANE_CASE
    case TutorialMenuItem::Dummy: return {};
    }
    return {};
}

void TutorialMenuViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    TutorialScenes::build(*this);
}

void TutorialMenuViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLoad();
    setupNavigationBar();
    outlet(tutorialTitle).setText(text::TutorialMenu_Title(textLanguages()));
    ui::TableView& table = outlet(tutorialMenuList);
    // The dynamic cast yields null when the registered nib makes some other type.
    table.registerCell(TutorialMenuCell::REUSE_IDENTIFIER, [] {
        return std::dynamic_pointer_cast<ui::TableViewCell>(ui::NibRegistry::shared().instantiate("TutorialMenuCell"));
    });
    // Requires that the controller is owned by a shared_ptr when its view loads.
    auto self = std::dynamic_pointer_cast<TutorialMenuViewController>(shared_from_this());
    table.setDelegate(std::static_pointer_cast<ui::ITableViewDelegate>(self));
    table.setDataSource(std::static_pointer_cast<ui::ITableViewDataSource>(self));
    // SEPARATOR_INSET is given for a 428-point-wide design. On a 390-point screen it shrinks to
    // about 91 percent.
    table.setSeparatorInset({0, screenSize().width * SEPARATOR_INSET / 428, 0, 0});
    // The separators end after the last row.
    table.setTableFooterView(std::make_shared<ui::View>());
}

void TutorialMenuViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewWillAppear(animated);
    auto title = std::make_shared<ui::Label>();
    title->setText(text::TutorialMenu_NaviTitle(textLanguages()));
    // On the dark bar the title takes the bar's light title style, as every screen's does.
    title->setFont(ui::Font::systemFont(18, ui::FontWeight::medium));
    title->setTextColor(ui::Color::white(1.0));
    title->sizeToFit();
    navigationItem().setTitleView(title);
}

void TutorialMenuViewController::viewDidLayoutSubviews()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLayoutSubviews();
    // Rows take the table's width when they are made: a new width makes them again.
    ui::TableView& table = outlet(tutorialMenuList);
    // The first layout whose width differs from the stored width reloads the table, and so does
    // each later width change.
    if (table.bounds().width() != loadedTableWidth_) {
        loadedTableWidth_ = table.bounds().width();
        table.reloadData();
    }
}

void TutorialMenuViewController::tapNavigationButtonLeave()
{
    loopChecker_.check(typeid(*this));
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

int TutorialMenuViewController::numberOfRows(ui::TableView&, int)
{
    loopChecker_.check(typeid(*this));
    // The count covers every case, Dummy included.
    return static_cast<int>(foundation::allCases<TutorialMenuItem>().size());
}

std::shared_ptr<ui::TableViewCell> TutorialMenuViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    loopChecker_.check(typeid(*this));
    auto cell = std::dynamic_pointer_cast<TutorialMenuCell>(tableView.dequeueReusableCell(TutorialMenuCell::REUSE_IDENTIFIER, indexPath));
    // When the cast fails, a plain empty cell is returned in its place.
    if (!cell)
        return std::make_shared<ui::TableViewCell>();
    const TutorialMenuItem item = itemOfRow(indexPath.row);
    // The Dummy row keeps the cell as it was dequeued, without setting any text.
    if (item == TutorialMenuItem::Dummy)
        return cell;
    outlet(cell->titleLabel).setText(menuItemTitle(item));
    outlet(cell->descriptionLabel).setText(menuItemDescription(item));
    cell->setNeedsLayout();
    return cell;
}

std::optional<double> TutorialMenuViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    loopChecker_.check(typeid(*this));
    // The row is compared with Dummy's raw value, matching how itemOfRow maps rows.
    if (indexPath.row == static_cast<int>(TutorialMenuItem::Dummy))
        return 0.0;
    // CELL_HEIGHT is given for a 926-point-high design and scales with the screen height.
    return screenSize().height * CELL_HEIGHT / 926;
}

double TutorialMenuViewController::heightForHeader(ui::TableView&, int)
{
    loopChecker_.check(typeid(*this));
    return SECTION_SIZE;
}

void TutorialMenuViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    loopChecker_.check(typeid(*this));
    const TutorialMenuItem item = itemOfRow(indexPath.row);
    if (item == TutorialMenuItem::Dummy)
        return;
    // Logs the case name before the view model is told.
    LogManager::print("go to " + std::string(caseName(item)) + " flow", LogLevel::information,
                      {.function = "tableView(_:didSelectRowAt:)"});
    outlet(viewModel).onSelectMenuItem(item);
    // Deselects only after the view model has received the item.
    tableView.deselectRow(indexPath, true);
}

} // namespace tolvane::app
