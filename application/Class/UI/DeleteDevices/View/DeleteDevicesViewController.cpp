/*
 * Lists the registered cars for deletion. viewDidLoad builds a RegisteredCarsList from the view
 * model and a style, makes it the table's data source and delegate, loads the records and routes
 * the view model's actions to the list. Tapping a row asks the view model to confirm deleting it.
 */
#include "Class/UI/DeleteDevices/View/DeleteDevicesViewController.h"

#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/DeleteDevices/View/RegisteredCarsList.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/NavigationController.h"

#include <limits>

namespace tolvane::app {

void DeleteDevicesViewController::viewDidLoad()
{
    ScreenViewController::viewDidLoad();
    // Without a view model the app stops here, because every later step uses it.
    if (!viewModel)
        foundation::fatalError("DeleteDevicesViewController has no view model");
    setupNavigationBar();
    list = std::make_shared<RegisteredCarsList>(viewModel,
        RegisteredCarsList::Style{.rowHeight = CELL_HEIGHT * DesignScale::vertical(),
            // No visible header, yet a header all the same.
            .headerHeight = std::numeric_limits<double>::min(),
            .rowImage = R::image::spaced_minus(),
            .separatorInset = {.top = 0, .left = SEPARATOR_INSET * DesignScale::horizontal(), .bottom = 0, .right = 0},
            .swipeToDelete = false},
        foundation::whileAlive(this, [](DeleteDevicesViewController& self, const ui::IndexPath& indexPath) {
            self.viewModel->confirmDelete(indexPath);
        }));
    list->deviceList->setDataSource(list);
    list->deviceList->setDelegate(list);
    view().setBackgroundColor(ui::Color::white(1));
    view().addSubview(list->deviceList);
    // Rows are loaded before the table is laid out and reloaded.
    viewModel->reloadCarRecords();
    actionSubscription = viewModel->actionPublisher().sink(foundation::whileAlive(this,
        [](DeleteDevicesViewController& self, const RegisteredCarsAction& action) { self.list->apply(action, self); }));
}

void DeleteDevicesViewController::viewWillLayoutSubviews()
{
    ScreenViewController::viewWillLayoutSubviews();
    // Reloads only when the frame actually changes, so repeated layout passes don't rebuild the
    // rows.
    if (list->deviceList->frame() != view().bounds()) {
        list->deviceList->setFrame(view().bounds());
        list->deviceList->reloadData();
    }
}

void DeleteDevicesViewController::tapNavigationButtonLeave()
{
    // Leaving pops back only when the controller is inside a navigation controller.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace tolvane::app
