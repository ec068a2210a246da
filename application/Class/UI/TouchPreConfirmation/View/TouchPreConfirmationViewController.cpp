/*
 * Drives the touch pre-check screen. A picture laid over the slider's target area is split into a
 * grid of small scratch cells, which the user wipes with one finger while a circle shows progress.
 * loadView builds the scene, viewDidLoad sizes it against the view model's operateFrame, and each
 * appearance wires it to the view model. Actions from the view model go to apply and to every
 * cell. Failures are counted until the test is cancelled, and the pop-up's buttons call back into
 * the view model.
 */
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationViewController.h"

#include "Class/SharedObject/Application.h"
#include "Class/UI/Base/View/CustomAlertController.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/Operating/View/CircularProgressBarView.h"
#include "Class/UI/Operating/View/TouchDetectorView.h"
#include "Class/UI/TouchPreConfirmation/View/ScratchElementView.h"
#include "Class/UI/TouchPreConfirmation/View/ScratchPicture.h"
#include "Class/UI/TouchPreConfirmation/View/TouchPreConfirmationScene.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/NotificationCenter.h"
#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"

#include <algorithm>

namespace tolvane::app {
namespace {

// The side of one scratch cell in points, used for both columns and rows.
constexpr int CELL_SIZE = 4;

} // namespace

void TouchPreConfirmationViewController::loadView()
{
    TouchPreConfirmationScene::build(*this);
}

void TouchPreConfirmationViewController::viewDidLoad()
{
    TolvaneBaseViewController::viewDidLoad();
    // The view model must be set before the view loads; without it, the screen ends the program.
    if (!viewModel)
        foundation::fatalError("TouchPreConfirmationViewController has no view model");
    const auto languages = textLanguages();
    titleLabel->setText(R::string::localizable::TouchPreConfirmation_Title(languages));
    InfoLabel->setText(R::string::localizable::TouchPreConfirmation_Info(languages));
    guidanceLabel->setText(R::string::localizable::TouchPreConfirmation_Guidance(languages));
    // The picture lies exactly over the slider's target area; the root view starts below the bar.
    const ui::Rect operate = viewModel->operateFrame();
    const ui::Rect inRoot = TouchPreConfirmationScene::fromWindow(operate);
    scratchImage->setFrame({inRoot.minX(), inRoot.minY(), operate.width() - 3.0, operate.height() - 3.0});
    scratchImage->layer().setCornerRadius(12.0);
    touchDetectorView->setFrame(inRoot);
    ui::Rect guidance = guidanceLabel->frame();
    // The guidance label sits 16 points above the picture's top edge and keeps its own size.
    guidanceLabel->setFrame({guidance.minX(), inRoot.minY() - guidance.height() - 16, guidance.width(), guidance.height()});
    // The cells are made against the picture frame just assigned, before the picture's image is
    // set.
    makeCells();
    scratchImage->setImage(ScratchPicture::draw());
}

void TouchPreConfirmationViewController::makeCells()
{
    const ui::Rect operate = viewModel->operateFrame();
    const ui::Rect picture = TouchPreConfirmationScene::toWindow(scratchImage->frame());
    // Truncating division drops a partial cell at each far edge: an area of 250 by 60 gives 62
    // columns and 15 rows, which is 930 cells.
    const int columns = static_cast<int>(operate.width() / CELL_SIZE);
    const int rows = static_cast<int>(operate.height() / CELL_SIZE);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            auto cell = std::make_shared<ScratchElementView>(
                ui::Rect{operate.minX() + CELL_SIZE * i - picture.minX(), operate.minY() + CELL_SIZE * j - picture.minY(), CELL_SIZE, CELL_SIZE},
                ScratchElementView::Id{i, j, i * rows + j});
            scratchImage->addSubview(cell);
            scratchElements.push_back(std::move(cell));
        }
    }
}

void TouchPreConfirmationViewController::viewWillAppear(bool animated)
{
    TolvaneBaseViewController::viewWillAppear(animated);
    InfoLabel->setHidden(false);
    checkImage->setHidden(true);
    guidanceLabel->setHidden(false);
    // bind rebuilds the view model's own grid and listens to this detector's touches.
    viewModel->bind(*touchDetectorView);
    cancellables.insert(
        viewModel->action().publisher().sink(foundation::whileAlive(this, &TouchPreConfirmationViewController::apply)));
    cancellables.insert(
        viewModel->progress().sink(foundation::whileAlive(this, &TouchPreConfirmationViewController::showProgress)));
    // The observer is held behind a shared pointer so that a cancellable can reset it along with
    // the screen's other subscriptions. Becoming active again restarts the test.
    auto observation = std::make_shared<foundation::NotificationCenter::Observation>(
        foundation::NotificationCenter::defaultCenter().addObserver(Application::didBecomeActiveNotification,
            foundation::whileAlive(this, [](TouchPreConfirmationViewController& self) { self.viewModel->restart(); })));
    cancellables.insert(rx::Cancellable([observation] { observation->reset(); }));
    subscribeCells();
    // This is sent after every subscription exists, so apply empties the progress circle and the
    // cells get the reset.
    viewModel->action().send(TouchPreConfirmationAction::reset);
    setNavigationBarLeftButton();
}

void TouchPreConfirmationViewController::subscribeCells()
{
    // Earlier cell subscriptions are ended and every cell is unchecked, so each appearance starts
    // from a fresh grid.
    scratchElementCancellables.removeAll();
    for (const auto& cell : scratchElements)
        cell->isCheckCompleted = false;
    // The screen passes each value on to its cells itself: a subscription per cell made every
    // appearance cost the square of the grid's hundreds of cells.
    scratchElementCancellables.insert(viewModel->action().publisher().dropFirst().sink(
        foundation::whileAlive(this, [](TouchPreConfirmationViewController& self, TouchPreConfirmationAction action) {
            for (const auto& cell : self.scratchElements)
                cell->onAction(action);
        })));
    // Touch information goes to every cell the same way, skipping the first value delivered to
    // this subscription.
    scratchElementCancellables.insert(viewModel->touchInfo().dropFirst().sink(
        foundation::whileAlive(this, [](TouchPreConfirmationViewController& self, const TouchInfo& info) {
            for (const auto& cell : self.scratchElements)
                cell->onTouchInfo(info);
        })));
}

void TouchPreConfirmationViewController::viewWillDisappear(bool animated)
{
    // The base ends the screen's subscriptions and resets the view model, grid included.
    TolvaneBaseViewController::viewWillDisappear(animated);
    // The cells' subscriptions belong to this screen and are ended here as well.
    scratchElementCancellables.removeAll();
}

void TouchPreConfirmationViewController::apply(TouchPreConfirmationAction action)
{
    switch (action) {
    case TouchPreConfirmationAction::reset:
        showProgress(0);
        break;
    case TouchPreConfirmationAction::checkComplete:
        InfoLabel->setHidden(true);
        checkImage->setHidden(false);
        guidanceLabel->setHidden(true);
        break;
    case TouchPreConfirmationAction::multiTap:
    case TouchPreConfirmationAction::radiusSmall:
        // The third failure ends the test without a pop-up.
        if (++viewModel->restartCount() > viewModel->maxRestartCount() - 1) {
            viewModel->restartCount() = 0;
            viewModel->cancelTouchTest();
        } else {
            // waitRestart comes back through the action publisher into apply, which then shows the
            // pop-up.
            viewModel->action().send(TouchPreConfirmationAction::waitRestart);
        }
        break;
    case TouchPreConfirmationAction::waitRestart:
        showMultiTouchPopup();
        break;
    case TouchPreConfirmationAction::none:
    case TouchPreConfirmationAction::cancelApp:
        break;
    }
}

void TouchPreConfirmationViewController::showProgress(double value)
{
    circleProgressView->maxValue = 1.0;
    // Only the top is clamped, so a value past 1, such as 1.2, shows a full circle.
    circleProgressView->value = std::min(value, 1.0);
    circleProgressView->setNeedsDisplay();
}

void TouchPreConfirmationViewController::showMultiTouchPopup()
{
    const auto languages = textLanguages();
    auto popup = std::make_shared<CustomAlertController>(R::string::localizable::TouchPreConfirmation_Popup_Message(languages), std::nullopt,
                                                         CustomAlertControlerStyle::alert);
    // The pop-up's buttons hold the view model weakly, so they need not keep it alive.
    std::weak_ptr<ITouchPreConfirmationViewModel> weakModel = viewModel;
    popup->addAction(std::make_shared<CustomAlertAction>(
        R::string::localizable::TouchPreConfirmation_Popup_OK(languages), CustomAlertControllerAction::defaultAction,
        foundation::whileAlive(weakModel, [](auto& self, CustomAlertAction&) { self.restart(); })));
    popup->addAction(std::make_shared<CustomAlertAction>(
        R::string::localizable::TouchPreConfirmation_Popup_Cancel(languages), CustomAlertControllerAction::cancel,
        foundation::whileAlive(weakModel, [](auto& self, CustomAlertAction&) { self.cancelTouchTest(); })));
    presentPopup(popup);
}

void TouchPreConfirmationViewController::tapNavigationButtonSetting()
{
    baseViewModel->showSettings();
    // A pending move to the next screen is dropped.
    if (const auto& timer = viewModel->nextViewTimer())
        timer->invalidate();
}

void TouchPreConfirmationViewController::tapNavigationButtonLeave()
{
    leaveForHost();
}

} // namespace tolvane::app
