/*
 * Shows the registered cars in a table that fills the screen, with a round add button in the lower
 * right corner, and forwards the user's taps to the view model. A RegisteredCarsList serves as the
 * table's data source and delegate, and it also applies the view model's actions to this
 * controller. The cell-tap callback and the add button reach the view model through whileAlive.
 * Each time the screen appears the records are reloaded and the table is redrawn, and each layout
 * pass keeps the table on the view's bounds.
 */
#include "Class/UI/EditDevices/View/EditDevicesViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/ColorCode.h"
#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Base/View/NavigationTitleLabel.h"
#include "Class/UI/DeleteDevices/View/RegisteredCarsList.h"
#include "Class/UI/Settings/View/MenuStyle.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace tolvane::app {
namespace {

constexpr const char* TITLE = "绑定车辆管理";

} // namespace

void EditDevicesViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    // Everything below dereferences viewModel, so a controller without one stops the program here.
    if (!viewModel)
        foundation::fatalError("EditDevicesViewController has no view model");
    setupNavigationBar();
    // Row height scales with the design's vertical factor; the section header height is used as it
    // is.
    list = std::make_shared<RegisteredCarsList>(viewModel,
        RegisteredCarsList::Style{.rowHeight = CELL_HEIGHT * DesignScale::vertical(),
            .headerHeight = SECTION_SIZE,
            .rowImage = R::image::icon_right_arrow(),
            .separatorInset = {},
            .swipeToDelete = true},
        foundation::whileAlive(this, [](EditDevicesViewController& self, const ui::IndexPath& indexPath) {
            self.viewModel->onSelectCell(indexPath);
        }));
    ui::TableView& deviceList = *list->deviceList;
    // The list object is both the data source and the delegate of its own table.
    deviceList.setDataSource(list);
    deviceList.setDelegate(list);
    deviceList.setBackgroundColor(MenuStyle::background());
    view().setBackgroundColor(MenuStyle::background());
    deviceList.setSectionHeaderTopPadding(0);
    view().addSubview(list->deviceList);

    addCarButton = std::make_shared<ui::Button>();
    addCarButton->setImage(R::image::icon_add(), ui::ControlState::normal);
    addCarButton->setBackgroundColor(ColorCode::buttonTintColor());
    // A corner radius of half the side turns the square button into a circle.
    addCarButton->layer().setCornerRadius(ADD_BUTTON_SIZE / 2);
    addCarButton->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(
            this, [](EditDevicesViewController& self, ui::Control&) { self.registrationButtonAction(); }));
    view().addSubview(addCarButton);

    // Each action is handed to the list, together with this controller, for as long as
    // actionSubscription is kept.
    actionSubscription = viewModel->actionPublisher().sink(foundation::whileAlive(this,
        [](EditDevicesViewController& self, const RegisteredCarsAction& action) { self.list->apply(action, self); }));
}

void EditDevicesViewController::viewWillAppear(bool animated)
{
    ScreenViewController::viewWillAppear(animated);
    navigationItem().setTitleView(makeNavigationTitleLabel(TITLE));
    // The records are reloaded before the table, so reloadData reads the fresh list.
    viewModel->reloadCarRecords();
    list->deviceList->reloadData();
}

void EditDevicesViewController::viewWillLayoutSubviews()
{
    ScreenViewController::viewWillLayoutSubviews();
    if (auto* navigation = navigationController())
        navigation->navigationBar().layer().removeAllAnimations();
    const ui::Rect bounds = view().bounds();
    // The table is only reloaded when its frame changes. A layout pass that keeps the same size
    // does no reload.
    if (list->deviceList->frame() != bounds) {
        list->deviceList->setFrame(bounds);
        list->deviceList->reloadData();
    }
    const double margin = 24;
    // With margin 24 and side s on a 390 x 844 view, the button's origin is (366 - s, 820 - s),
    // which keeps it 24 points from the right and bottom edges.
    addCarButton->setFrame(
        {bounds.width() - margin - ADD_BUTTON_SIZE, bounds.height() - margin - ADD_BUTTON_SIZE, ADD_BUTTON_SIZE, ADD_BUTTON_SIZE});
}

void EditDevicesViewController::tapNavigationButtonLeave()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void EditDevicesViewController::registrationButtonAction()
{
    // The statistics event is sent before the tap is forwarded to the view model.
    sendStatisticsEvent("tirmalunesko/bangdingcheliangguanli/tianjiacheliang");
    viewModel->onTapAddCar();
}

} // namespace tolvane::app
