/*
 * Turns the slider's touches into a tap state and lays the control out from the slide view model's
 * start and operate rectangles. Each layout pass drops the old subscriptions, sizes the touch
 * detector to the start frame, subscribes again and places knob, target, track, arrows, label and
 * pulses. Touch events go from handleTouches to followTouch, which drags knob and track while the
 * state is start, and then to analyzeTouchInfo, which picks the next state. setTapState updates
 * the look and reports to the slide view model. setLongTapInterruptionFactor records how a hold
 * ended and counts quick releases; layoutInOwnArea sets isTutorial_, after which layout passes
 * leave the view models alone.
 */
#include "Class/UI/Operating/View/Slider/SliderControlView.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/Model/UserDefaultsKey.h"
#include "Class/Model/Utility/LogManager.h"
#include "Class/SharedObject/TapEventReceiver.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"
#include "Class/UI/Operating/View/Animation/OperateAnimation.h"
#include "Class/UI/Operating/View/Slider/SliderControlNib.h"
#include "Class/UI/Operating/View/Slider/SliderTutorialDemo.h"
#include "Class/UI/Operating/View/ResolveOrStop.h"
#include "Class/UI/Operating/View/ToleranceFrame.h"
#include "Class/UI/Operating/View/TouchDetectorView.h"

#include "ISlideViewModel.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/NibRegistry.h"
#include "ui/ScreenMetrics.h"
#include "ui/Touch.h"
#include "ui/ViewAnimation.h"

#include "R.h"

#include <algorithm>

namespace tolvane::app {
namespace {

// Statistics event sent each time the state becomes start.
constexpr const char* statisticsKey = "tirmalunesko/kongchecaozuo/huadongbingchangan";

// Name of a tap state for the debug log, built from the same X-macro list as the enum, so a state
// added to the list gets its case here too; the empty string is reached only for a value outside
// the list.
const char* caseName(SliderControlView::TapState state)
{
    switch (state) {
#define TOLVANE_CASE(name) \
    case SliderControlView::TapState::name: \
        return #name;
        TOLVANE_SLIDER_TAP_STATES(TOLVANE_CASE)
#undef TOLVANE_CASE
    }
    return "";
}

// Edges included, unlike the platform's point-in-rectangle test.
bool insideWithEdges(const ui::Rect& rect, const ui::Point& p)
{
    // A point on maxX or maxY counts: with a start frame from y 600 to 700, a touch that begins at
    // y 700 still starts a hold.
    return rect.minX() <= p.x && p.x <= rect.maxX() && rect.minY() <= p.y && p.y <= rect.maxY();
}

// Reads the main run loop's clock, the clock longTapTime_ is stamped with, so their difference is
// a hold's length.
double now()
{
    return foundation::RunLoop::main().clock().now();
}

ui::Rect windowFrame(const ui::View& view)
{
    // Converting to a null view gives window coordinates; a view without a superview keeps its own
    // frame as is.
    return view.superview() ? view.superview()->convert(view.frame(), nullptr) : view.frame();
}

} // namespace

// The knob's small side is 9% of the main screen height, e.g. 0.09 × 820 = 73.8 on an 820-high
// screen, and stays fixed for the control's life.
SliderControlView::SliderControlView(const ui::Rect& frame)
    : ui::View(frame), operateAnimation_(std::make_shared<OperateAnimation>(1.5, 1.0)),
      smallSlideButtonHeight_(0.09 * ui::ScreenMetrics::shared().mainBounds().height())
{
    setup();
}

SliderControlView::~SliderControlView()
{
    // Stops a running demonstration and invalidates the animation's timers as the view is
    // destroyed.
    if (tutorialDemo_)
        tutorialDemo_->stop();
    operateAnimation_->invalidateTimers();
}

void SliderControlView::setup()
{
    // Checks it runs on the main loop, as most methods here do.
    loopChecker_.check(typeid(*this));
    auto content = ui::NibRegistry::shared().instantiate(SliderControlNib::name);
    auto* nib = dynamic_cast<SliderControlNib*>(content.get());
    // With another nib the control stays empty, with no content, outlets or view models;
    // layoutSubviews then returns early because viewModel_ is null.
    if (!nib)
        return;
    content->setBounds({{}, bounds().size});
    content->setFrame(bounds());
    addSubview(content);
    content_ = content;
    outlets_ = nib->outlets;
    slideViewModel_ = resolveOrStop<ISlideViewModel>();
    viewModel_ = resolveOrStop<IOperatingViewModel>();
}

double SliderControlView::screenHeight() const
{
    return ui::ScreenMetrics::shared().mainBounds().height();
}

bool SliderControlView::notShowFirstOperate() const
{
    // Written true by the willDisappear action below.
    return foundation::UserDefaults::standard()->boolean(rawValue(UserDefaultsKey::notShowFirstOperate));
}

void SliderControlView::layoutSubviews()
{
    loopChecker_.check(typeid(*this));
    if (content_)
        content_->setFrame(bounds());
    // After layoutInOwnArea the control keeps its own geometry, and without a view model nothing
    // below can run.
    if (isTutorial_ || !viewModel_)
        return;
    // Old subscriptions are dropped before subscribing again, so repeated layout passes do not
    // stack sinks.
    cancellables_.removeAll();
    // The detector takes the start square's rectangle, which works as a frame here only because
    // the control lies at the window's origin.
    outlets_.touchDetectorView->setFrame(slideViewModel_->startFrame());
    subscribe();
    operateAnimation_->startBeforeAnimation(outlets_.beforeAnimation);
    layoutGeometry();
    updateAppearance(false);
    // Cleared first; setTapState(longTap) replaces the text only when it is not empty, so a
    // cleared label stays empty during a hold.
    outlets_.guidanceLabel->setText("");
    // Until willDisappear has run once the guidance shows at once; afterwards the hint timer is
    // started instead.
    if (!notShowFirstOperate())
        showOperationGuidance();
    else
        viewModel_->startShowHintTimer();
}

void SliderControlView::subscribe()
{
    cancellables_.insert(slideViewModel_->holdEndedByItself().sink(
        foundation::whileAlive(this, [](SliderControlView& self, const std::monostate&) {
            if (self.tapState_ == TapState::longTap)
                self.setTapState(TapState::undetect);
        })));
    // Held weakly so the sink does not keep the detector alive.
    std::weak_ptr<TouchDetectorView> detector = outlets_.touchDetectorView;
    // dropFirst skips the first value the publisher sends.
    cancellables_.insert(outlets_.touchDetectorView->touchEvent.publisher().dropFirst().sink(
        foundation::whileAlive(this, [detector](SliderControlView& self, const std::optional<TouchEvent>& event) {
            auto view = detector.lock();
            if (view && event)
                self.handleTouches(*view, event->type, event->event);
        })));
    cancellables_.insert(viewModel_->controlAction().dropFirst().sink(foundation::whileAlive(this, &SliderControlView::handleControlAction)));
    // Second fingers are watched only when the app helper's event receiver is a TapEventReceiver.
    if (auto receiver = std::dynamic_pointer_cast<TapEventReceiver>(TolvaneIntegrationAppHelper::shared().eventReceiver))
        cancellables_.insert(receiver->touchEvent.publisher().dropFirst().sink(foundation::whileAlive(this, &SliderControlView::detectOverride)));
}

void SliderControlView::handleTouches(const ui::View& view, TouchEventType eventType, const std::optional<ui::Event>& event)
{
    loopChecker_.check(typeid(*this));
    // The detector's frame in window coordinates, used by followTouch to shift its points.
    const ui::Rect controlFrame = windowFrame(view);
    if (!event)
        return;
    const ui::Rect start = slideViewModel_->startFrame();
    const ui::Rect operate = slideViewModel_->operateFrame();
    std::vector<std::shared_ptr<ui::Touch>> candidates;
    // Only touches inside the start or operate square, in the control's coordinates, take part.
    for (const auto& touch : event->allTouches()) {
        const ui::Point location = touch->location(this);
        if (start.contains(location) || operate.contains(location))
            candidates.push_back(touch);
    }
    // Lifting, cancelling, or no touch in either square ends a hold as noTouching.
    if (eventType == TouchEventType::ended || eventType == TouchEventType::cancelled || candidates.empty()) {
        setLongTapInterruptionFactor(LongTapInterruptionFactor::noTouching);
        return;
    }
    std::optional<TouchInfo> first;
    // Each candidate is followed, so with two fingers the knob keeps the later one's position, but
    // only the first result is analyzed.
    for (const auto& touch : candidates) {
        auto info = followTouch(*touch, view, controlFrame, eventType);
        if (info && !first)
            first = info;
    }
    if (first)
        analyzeTouchInfo(*first);
}

std::optional<SliderControlView::TouchInfo> SliderControlView::followTouch(const ui::Touch& touch, const ui::View& view,
                                                                           const ui::Rect& controlFrame, TouchEventType eventType)
{
    const ui::Point p = touch.location(&view);
    // Adds the detector's window origin, turning a point in the detector into window coordinates.
    const ui::Point windowPoint{p.x + controlFrame.minX(), p.y + controlFrame.minY()};
    const ui::Rect start = slideViewModel_->startFrame();
    const ui::Rect operate = slideViewModel_->operateFrame();
    // The knob follows only in state start and only while the finger is between the operate
    // square's top and the start square's bottom.
    if (tapState_ == TapState::start && operate.minY() <= windowPoint.y && windowPoint.y <= start.maxY()) {
        if (!superview())
            return std::nullopt;
        const double sliderTop = windowFrame(*this).minY();
        auto& knob = *outlets_.slideButton;
        const ui::Rect k = knob.frame();
        const double h = k.height();
        // The knob top that centres it on the finger, relative to the control's top.
        const double candidate = windowPoint.y - sliderTop - h / 2;
        const double upper = start.minY() - sliderTop + start.height() - h;
        const double lower = operate.minY() - sliderTop;
        // Clamped between the target and the rest place: with sliderTop 0, start 600–700, operate
        // 200–300 and h 74, upper is 626 and lower 200, so a finger at y 150 gives candidate 113
        // and y 200.
        const double y = candidate > upper ? upper : candidate < lower ? lower : candidate;
        knob.setFrame({start.minX() + (start.width() - k.width()) / 2, y, k.width(), k.height()});
        const ui::Rect bar = outlets_.slideBar->frame();
        // The bar keeps its origin and its height follows the knob: y 400, start height 100, h 74
        // give 400 − 213 + 81.4 = 268.4.
        outlets_.slideBar->setFrame({bar.origin, {bar.width(), y - (operate.minY() + (start.height() - h) / 2) + 1.1 * h}});
        // The arrows the knob has passed go.
        const double arrowBarTop = outlets_.arrowBar->frame().minY();
        for (const auto& arrow : {outlets_.arrow1, outlets_.arrow2, outlets_.arrow3})
            arrow->setHidden(candidate < arrow->frame().minY() + arrowBarTop);
    }
    // Returned in every state, so analyzeTouchInfo sees each touch, not only dragging ones.
    return TouchInfo{windowPoint, touchRadius, eventType};
}

void SliderControlView::analyzeTouchInfo(const TouchInfo& touchInfo)
{
    loopChecker_.check(typeid(*this));
    const ui::Point p = touchInfo.location;
    const ui::Rect s = slideViewModel_->startFrame();
    const ui::Rect o = slideViewModel_->operateFrame();
    // Out of area only when the point lies beyond both squares on the same side; a point in the
    // gap between the squares is not.
    const bool outOfArea = (p.x < s.minX() && p.x < o.minX()) || (p.x > s.maxX() && p.x > o.maxX()) || (p.y < s.minY() && p.y < o.minY()) ||
                           (p.y > s.maxY() && p.y > o.maxY());
    if (outOfArea) {
        setLongTapInterruptionFactor(LongTapInterruptionFactor::outOfArea);
        return;
    }
    // A hold can start only from a touch that begins inside the start square, edges included.
    if (touchInfo.eventType == TouchEventType::began && insideWithEdges(s, p)) {
        setTapState(TapState::start);
    } else if (!insideWithEdges(o, p)) {
        // Leaving the target while holding falls back to start, so sliding back onto it resumes
        // the hold without lifting.
        if (tapState_ == TapState::longTap)
            setTapState(TapState::start);
    } else if (tapState_ == TapState::start) {
        LogManager::print(">View側長押し検知", LogLevel::debug, {.function = "analyzeTouchInfo(touchInfo:)"});
        setTapState(TapState::longTap);
    }
}

void SliderControlView::setTapState(TapState state)
{
    loopChecker_.check(typeid(*this));
    // Set before the switch, so resetToUndetect and updateAppearance see the new state.
    tapState_ = state;
    LogManager::print(std::string(">タップ状態変化:") + caseName(state), LogLevel::debug, {.function = "tapState"});
    switch (state) {
    case TapState::undetect:
        resetToUndetect();
        break;
    case TapState::start:
        sendStatisticsEvent(statisticsKey);
        // Arming the factor with none lets setLongTapInterruptionFactor count the next way this
        // hold ends.
        setLongTapInterruptionFactor(LongTapInterruptionFactor::none);
        break;
    case TapState::longTap:
        longTapTime_ = now();
        // The hint timer is stopped and cleared during a hold; the next ending starts it again.
        if (auto timer = viewModel_->showHintTimer())
            timer->invalidate();
        viewModel_->setShowHintTimer(nullptr);
        if (outlets_.guidanceLabel->text() != std::optional<std::string>(""))
            outlets_.guidanceLabel->setText(R::string::localizable::Parking_OperationLongTap(textLanguages()));
        break;
    }
    const bool isLongTap = state == TapState::longTap;
    updateAppearance(isLongTap);
    // Every call reaches the slide view model, a repeated undetect too; only longTap reports true.
    slideViewModel_->onTap(isLongTap);
}

void SliderControlView::setLongTapInterruptionFactor(LongTapInterruptionFactor factor)
{
    loopChecker_.check(typeid(*this));
    const LongTapInterruptionFactor old = longTapInterruptionFactor_;
    longTapInterruptionFactor_ = factor;
    // Only the first way a hold ends counts, until the finger starts on the knob again.
    if (factor == LongTapInterruptionFactor::none || old != LongTapInterruptionFactor::none)
        return;
    // The look is reset before the release is counted.
    setTapState(TapState::undetect);
    // A release within longTapFailedThreshold of the hold's start counts. With countToShowHint 2
    // the first quick release only raises the count to 1, the second shows the guidance, and the
    // count then stays at 1, so each later quick release shows it again. Without any longTap stamp
    // nothing is counted.
    if (longTapTime_ && now() - *longTapTime_ <= longTapFailedThreshold) {
        if (longTapFailedTime_ + 1 < countToShowHint)
            ++longTapFailedTime_;
        else
            showOperationGuidance();
    }
    viewModel_->startShowHintTimer();
}

void SliderControlView::detectOverride(const std::optional<ui::TouchSet>& touches)
{
    loopChecker_.check(typeid(*this));
    // Enabled only between the didLayoutSubviews and willDisappear actions.
    if (!canDetectOverride_ || !touches)
        return;
    const auto navigationBar = viewModel_->navigationBarSize();
    const auto acceptable = std::count_if(touches->begin(), touches->end(), [&](const std::shared_ptr<ui::Touch>& touch) {
        // Touches on the navigation bar, and those isTouchAcceptable refuses, are not counted.
        return isTouchAcceptable(*touch) && !(navigationBar && navigationBar->contains(touch->location(this)));
    });
    // One finger is the hold itself; two or more acceptable touches end it.
    if (acceptable <= 1)
        return;
    if (tapState_ == TapState::longTap) {
        // A running hold also raises the override warning before it is cancelled.
        viewModel_->displayWarnConfirmation(InAppWarningKind::overrideOperations);
        setTapState(TapState::undetect);
    }
    // Sent even with no hold running; it only counts when the factor was none, that is, a touch
    // has started on the knob since the last ending.
    setLongTapInterruptionFactor(LongTapInterruptionFactor::multiTap);
}

bool SliderControlView::isTouchAcceptable(const ui::Touch& touch) const
{
    loopChecker_.check(typeid(*this));
    const ui::Point location = touch.location(this);
    // Refuses a touch only when it is inside the tolerance frame but outside the start square;
    // touches outside the tolerance frame are accepted.
    return !(ToleranceFrame::current().contains(location) && !slideViewModel_->startFrame().contains(location));
}

void SliderControlView::handleControlAction(const IOperatingViewModel::ControlAction& action)
{
    loopChecker_.check(typeid(*this));
    using A = IOperatingViewModel::ControlAction;
    if (auto* active = std::get_if<A::setActive>(&action.value)) {
        // Deactivation drops any hold; activation changes nothing here.
        if (!active->isActive)
            setTapState(TapState::undetect);
    } else if (std::holds_alternative<A::playHintAnimation>(action.value)) {
        showOperationGuidance();
    } else if (std::holds_alternative<A::didLayoutSubviews>(action.value)) {
        canDetectOverride_ = true;
    } else if (std::holds_alternative<A::willDisappear>(action.value)) {
        operateAnimation_->invalidateTimers();
        canDetectOverride_ = false;
        // Subscriptions end with the screen, and the flag keeps the guidance from showing at once
        // on later layout passes.
        cancellables_.removeAll();
        foundation::UserDefaults::standard()->setBool(rawValue(UserDefaultsKey::notShowFirstOperate), true);
    }
}

void SliderControlView::showOperationGuidance()
{
    loopChecker_.check(typeid(*this));
    if (outlets_.guidanceLabel)
        outlets_.guidanceLabel->setText(R::string::localizable::Parking_OperationGuidance(textLanguages()));
}

void SliderControlView::layoutGeometry()
{
    const ui::Rect s = slideViewModel_->startFrame();
    const ui::Rect o = slideViewModel_->operateFrame();
    const ui::Rect screen = ui::ScreenMetrics::shared().mainBounds();
    const double side = smallSlideButtonHeight_;

    placeKnobAtRest();
    // The target is centred as if the operate square had the start square's size, with the knob's
    // small side.
    outlets_.holdButton->setFrame({o.minX() + (s.width() - side) / 2, o.minY() + (s.height() - side) / 2, side, side});
    fitSlideBar();
    setupArrows();

    auto& label = *outlets_.guidanceLabel;
    const double labelWidth = 0.905 * screen.width();
    const double labelHeight = 0.055 * screen.height();
    label.setFrame({(screen.width() - labelWidth) / 2, 0.55 * screen.height(), labelWidth, labelHeight});
    // The label is 90.5% of the screen wide and 5.5% high, its top at 55%; its font is 40% of its
    // height, capped at fontSize_Max, e.g. a 46.4-high label on an 844-high screen gets 18.6.
    label.setFont(label.font().withSize(std::min(fontSize_Max, 0.4 * labelHeight)));

    const ui::Point target = outlets_.holdButton->center();
    const double holding = 0.245 * screen.height();
    // Both pulses are centred on the target, 24.5% and 23.8% of the screen height across.
    outlets_.holdingAnimation->setFrame({target.x - holding / 2, target.y - holding / 2, holding, holding});
    const double before = 0.238 * screen.height();
    outlets_.beforeAnimation->setFrame({target.x - before / 2, target.y - before / 2, before, before});
}

void SliderControlView::placeKnobAtRest()
{
    const ui::Rect s = slideViewModel_->startFrame();
    const double side = smallSlideButtonHeight_;
    // Horizontally centred in the start square and flush with its bottom: start x 150, width 100,
    // side 74 gives x 163.
    outlets_.slideButton->setFrame({s.minX() + (s.width() - side) / 2, s.minY() + s.height() - side, side, side});
}

void SliderControlView::fitSlideBar()
{
    const ui::Rect s = slideViewModel_->startFrame();
    const ui::Rect o = slideViewModel_->operateFrame();
    const ui::Rect k = outlets_.slideButton->frame();
    auto& bar = *outlets_.slideBar;
    const double width = 1.1 * k.width();
    const double top = o.minY() + (s.height() - k.height()) / 2;
    // The bar is 10% wider than the knob and centred on it; it runs from 5% of the knob's height
    // above the knob-at-target top to 5% below the knob's bottom.
    bar.setFrame({k.minX() + (k.width() - width) / 2, top - 0.05 * k.height(), width, k.minY() - top + 1.1 * k.height()});
    // Half the width as radius gives round ends; clipping keeps the track's contents inside them.
    bar.layer().setCornerRadius(width / 2);
    bar.setClipsToBounds(true);
}

void SliderControlView::setupArrows()
{
    loopChecker_.check(typeid(*this));
    auto& arrowBar = *outlets_.arrowBar;
    // The arrows are laid out in the arrow bar's bounds, which match the slide bar.
    arrowBar.setFrame(outlets_.slideBar->frame());
    const ui::Rect barBounds = arrowBar.bounds();
    const double width = 0.25 * barBounds.width();
    const double middle = (barBounds.height() - outlets_.arrow2->frame().height()) / 2;
    // The middle arrow is centred vertically; the others sit at 80% and 120% of that offset.
    const double tops[] = {0.8 * middle, middle, 1.2 * middle};
    const std::shared_ptr<ui::ImageView> arrows[] = {outlets_.arrow1, outlets_.arrow2, outlets_.arrow3};
    for (int i = 0; i < 3; ++i) {
        auto& arrow = *arrows[i];
        // Earlier fades are removed and alpha restored, so repeated calls do not stack animations.
        arrow.layer().removeAllAnimations();
        arrow.setAlpha(1.0);
        arrow.setFrame({(barBounds.width() - width) / 2, tops[i], width, arrow.frame().height()});
    }
    // They fade in turn from the bottom up.
    const double delays[] = {0.75, 0.5, 0.25};
    for (int i = 0; i < 3; ++i) {
        auto arrow = arrows[i];
        ui::ViewAnimation::animate(1.0, delays[i], {.curve = ui::TimingFunction::easeInEaseOut, .repeats = true, .autoreverses = true},
                                   [arrow] { arrow->setAlpha(0.0); });
    }
}

void SliderControlView::updateAppearance(bool isLongTap)
{
    loopChecker_.check(typeid(*this));
    outlets_.slideBar->setHidden(isLongTap);
    outlets_.arrowBar->setHidden(isLongTap);
    outlets_.beforeAnimation->setHidden(isLongTap);
    outlets_.holdingAnimation->setHidden(!isLongTap);
    // Target and bar stay at 30% alpha in every state.
    outlets_.holdButton->setAlpha(0.3);
    outlets_.slideBar->setAlpha(0.3);
    for (const auto& arrow : {outlets_.arrow1, outlets_.arrow2, outlets_.arrow3})
        arrow->setHidden(false);

    auto& knob = *outlets_.slideButton;
    if (isLongTap) {
        operateAnimation_->startHoldingAnimation(outlets_.holdingAnimation);
        const double side = 0.16 * screenHeight();
        const ui::Point target = outlets_.holdButton->center();
        // During a hold the knob grows to 16% of the screen height, centred on the target.
        knob.setFrame({target.x - side / 2, target.y - side / 2, side, side});
        return;
    }
    // Otherwise it returns to the small size at its current origin; only undetect also puts it
    // back at rest and refits the bar, so in start the dragged position stays.
    knob.setFrame({knob.frame().origin, {smallSlideButtonHeight_, smallSlideButtonHeight_}});
    if (tapState_ == TapState::undetect) {
        placeKnobAtRest();
        fitSlideBar();
    }
}

void SliderControlView::resetToUndetect()
{
    loopChecker_.check(typeid(*this));
    // A control without a superview keeps its look when the state changes.
    if (!superview())
        return;
    placeKnobAtRest();
    updateAppearance(false);
    outlets_.guidanceLabel->setText("");
    // Guidance returns at rest on a first visit, or after any counted quick release.
    if (!notShowFirstOperate() || longTapFailedTime_ > 0)
        showOperationGuidance();
}

void SliderControlView::showAtRestInOwnArea()
{
    loopChecker_.check(typeid(*this));
    layoutInOwnArea();
    // The operating screen's look before a touch, without its pulse.
    outlets_.holdButton->setAlpha(0.3);
    outlets_.slideBar->setAlpha(0.3);
    outlets_.holdingAnimation->setHidden(true);
}

void SliderControlView::layoutInOwnArea()
{
    // Set first; layoutSubviews returns early from now on.
    isTutorial_ = true;
    const ui::Size area = superview() ? superview()->frame().size : frame().size;
    const double side = smallSlideButtonHeight_;
    auto& knob = *outlets_.slideButton;
    auto& target = *outlets_.holdButton;
    auto& bar = *outlets_.slideBar;
    knob.setFrame({(area.width - side) / 2, (area.height - side) * 0.42, side, side});
    // Knob at 42% and target at 14% of the free height, both centred: area 400 high and side 74
    // give tops 136.9 and 45.6.
    target.setFrame({(area.width - side) / 2, (area.height - side) * 0.14, side, side});
    const ui::Rect k = knob.frame();
    const ui::Rect t = target.frame();
    const double barWidth = 1.1 * k.width();
    // With knob and target the same size, the bar runs from 5% of the knob's height above the
    // target to 5% below the knob.
    bar.setFrame({k.minX() + (k.width() - barWidth) / 2, t.minY() + (t.height() - k.height()) / 2 - 0.05 * k.height(), barWidth,
                  k.maxY() - t.minY() + 0.1 * k.height()});
    bar.layer().setCornerRadius(barWidth / 2);
    bar.setClipsToBounds(true);
    setupArrows();

    // Both pulses take a square as wide as the bar, at its top.
    const ui::Rect pulse{bar.frame().origin, {barWidth, barWidth}};
    outlets_.beforeAnimation->setFrame(pulse);
    outlets_.holdingAnimation->setFrame(pulse);
    outlets_.guidanceLabel->setHidden(true);
    outlets_.beforeAnimation->setHidden(true);
    outlets_.holdingAnimation->setHidden(false);
    // Dropping the subscriptions stops touches and control actions from reaching the control.
    cancellables_.removeAll();
}

void SliderControlView::startTutorialAnimation()
{
    loopChecker_.check(typeid(*this));
    layoutInOwnArea();
    // A page shown again goes on with the demonstration it started.
    if (!tutorialDemo_)
        tutorialDemo_ = std::make_shared<SliderTutorialDemo>(outlets_, operateAnimation_, slideViewModel_, smallSlideButtonHeight_);
    tutorialDemo_->start(*this);
}

std::shared_ptr<ui::ImageView> SliderControlView::handImage() const
{
    loopChecker_.check(typeid(*this));
    // Null until startTutorialAnimation has run.
    return tutorialDemo_ ? tutorialDemo_->handImage() : nullptr;
}

foundation::TimerRef SliderControlView::tutorialAnimationTimer() const
{
    loopChecker_.check(typeid(*this));
    return tutorialDemo_ ? tutorialDemo_->timer() : nullptr;
}

} // namespace tolvane::app
