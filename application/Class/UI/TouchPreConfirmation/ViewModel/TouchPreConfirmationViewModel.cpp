#include "Class/UI/TouchPreConfirmation/ViewModel/TouchPreConfirmationViewModel.h"

#include "Class/Model/ITransitionManager.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/ViewModel/BaseViewModelRouting.h"
#include "Class/UI/Operating/View/ToleranceFrame.h"
#include "Class/UI/Operating/View/TouchDetectorView.h"

#include "ISlideViewModel.h"
#include "Internal/Model/IDisplayData.h"
#include "foundation/WhileAlive.h"
#include "ui/Touch.h"

#include <algorithm>

namespace tolvane::app {

TouchPreConfirmationViewModel::TouchPreConfirmationViewModel(BaseViewModelInjection injection, std::shared_ptr<IDisplayModel>,
                                                             std::shared_ptr<ISlideViewModel> slideViewModel)
    : BaseViewModel(std::move(injection)), slideViewModel(std::move(slideViewModel))
{
}

ui::Rect TouchPreConfirmationViewModel::operateFrame() const
{
    loopChecker_.check(typeid(*this));
    return slideViewModel->operateFrame();
}

void TouchPreConfirmationViewModel::bind(TouchDetectorView& touchDetectorView)
{
    loopChecker_.check(typeid(*this));
    makeGrid();
    // The base's subscriptions of this appearance (its routing and the blank screen while away) stay.
    cancellables.insert(displayData->reqDisplayId().sink(foundation::whileAlive(
        this, [](TouchPreConfirmationViewModel& self, RequiredDisplayId id) { self.currentRequiredDisplayId = id; })));
    // The view lives as long as the screen, which ends these subscriptions when it disappears.
    const TouchDetectorView* view = &touchDetectorView;
    cancellables.insert(touchDetectorView.touchEvent.publisher().dropFirst().sink(foundation::whileAlive(
        this, [view](TouchPreConfirmationViewModel& self, const std::optional<TouchEvent>& event) {
            if (event)
                self.handleTouch(*view, *event);
        })));
}

void TouchPreConfirmationViewModel::makeGrid()
{
    scratchElementCancellables.removeAll();
    scratchElements.clear();
    const ui::Rect frame = operateFrame();
    const int columns = static_cast<int>(frame.width() / elementSize);
    const int rows = static_cast<int>(frame.height() / elementSize);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            scratchElements.push_back(std::make_shared<ScratchElementInfo>(
                x, y, ui::Point{frame.minX() + elementSize * x, frame.minY() + elementSize * y}, elementSize, ScratchElementInfo::State::initial));
        }
    }
    // One subscription each passes the values on to every cell: one per cell made every grid cost
    // the square of its hundreds of cells.
    scratchElementCancellables.insert(touchInfoSubject.publisher().dropFirst().sink(
        foundation::whileAlive(this, [](TouchPreConfirmationViewModel& self, const TouchInfo& info) {
            for (const auto& cell : self.scratchElements)
                cell->onTouchInfo(info);
        })));
    scratchElementCancellables.insert(actionSubject.publisher().dropFirst().sink(
        foundation::whileAlive(this, [](TouchPreConfirmationViewModel& self, TouchPreConfirmationAction action) {
            for (const auto& cell : self.scratchElements)
                cell->onAction(action);
        })));
    if (scratchElements.empty())
        LogManager::print("The target area is smaller than one cell: the touch test cannot pass.", LogLevel::error,
                          {.function = "bind(touchDetectorView:)"});
}

void TouchPreConfirmationViewModel::handleTouch(const TouchDetectorView& view, const TouchEvent& touchEvent)
{
    // A failure waits for the user's answer to its pop-up: the fingers still down score nothing and
    // count as no further failure.
    const auto state = actionSubject.value();
    if (state == TouchPreConfirmationAction::multiTap || state == TouchPreConfirmationAction::waitRestart ||
        state == TouchPreConfirmationAction::cancelApp)
        return;
    if (!touchEvent.event)
        return;
    // Fingers inside the tolerance rectangle (window coordinates) do not count.
    const ui::Rect tolerance = ToleranceFrame::current();
    ui::TouchSet kept;
    std::ranges::copy_if(touchEvent.event->allTouches(), std::back_inserter(kept),
                         [&tolerance](const auto& touch) { return !tolerance.contains(touch->location(nullptr)); });
    if (kept.size() > 1) {
        actionSubject.send(TouchPreConfirmationAction::multiTap);
        return;
    }
    if (kept.empty())
        return;
    const ui::Rect frame = view.superview() ? view.superview()->convert(view.frame(), nullptr) : view.frame();
    touchInfoSubject.send({kept.front()->location(&view) + frame.origin, touchRadius, touchEvent.type});
    const float ratio = passedRatio();
    progressSubject.send(ratio / completeRatio);
    if (actionSubject.value() != TouchPreConfirmationAction::checkComplete && ratio > completeRatio)
        pass();
}

float TouchPreConfirmationViewModel::passedRatio() const
{
    // No cells: no progress, and the test never passes.
    if (scratchElements.empty())
        return 0.0f;
    const auto passed = std::ranges::count_if(scratchElements, [](const auto& cell) { return cell->state == ScratchElementInfo::State::passed; });
    return static_cast<float>(passed) / static_cast<float>(scratchElements.size());
}

void TouchPreConfirmationViewModel::pass()
{
    actionSubject.send(TouchPreConfirmationAction::checkComplete);
    failures = 0;
    currentRequiredDisplayId = RequiredDisplayId::DEF;
    // The view model serves every showing: the move on is the passing run's, and none of a later one's.
    timer = runEnd->currentRun().after(transitionWait, foundation::whileAlive(this, &TouchPreConfirmationViewModel::showNextScreen));
}

void TouchPreConfirmationViewModel::showNextScreen()
{
    // A run left within the second lasts until its link has closed: moved on now, the user would
    // see a screen of it after the leave.
    if (runProgress->isEnding())
        return;
    if (BaseViewModelRouting::showEndAskedMeanwhile(*this))
        return;
    // Only a start request delivered after the pass counts: the pass forgot the earlier ones.
    switch (currentRequiredDisplayId) {
    case RequiredDisplayId::START_PARK_OUT:
        transitionManager->showParkOutActivation();
        break;
    case RequiredDisplayId::START_PARK_IN:
        transitionManager->showParkInActivation();
        break;
    default:
        transitionManager->showConnecting();
        break;
    }
}

void TouchPreConfirmationViewModel::restart()
{
    loopChecker_.check(typeid(*this));
    actionSubject.send(TouchPreConfirmationAction::reset);
}

void TouchPreConfirmationViewModel::cancelTouchTest()
{
    loopChecker_.check(typeid(*this));
    failures = 0;
    actionSubject.send(TouchPreConfirmationAction::cancelApp);
    runEnd->leaveAs(EventCode::E003);
}

void TouchPreConfirmationViewModel::onConnectionFailure()
{
    loopChecker_.check(typeid(*this));
    // A lost link does not leave the test: it is opened again with the stored number of retries.
    runEnd->currentRun().post(foundation::whileAlive(
        this, [](TouchPreConfirmationViewModel& self) { self.startTerminalConnection(0, true); }));
}

void TouchPreConfirmationViewModel::resetBaseAction()
{
    loopChecker_.check(typeid(*this));
    BaseViewModel::resetBaseAction();
    actionSubject.send(TouchPreConfirmationAction::none);
    currentRequiredDisplayId = RequiredDisplayId::DEF;
    scratchElementCancellables.removeAll();
    scratchElements.clear();
}

} // namespace tolvane::app
