/*
 * Runs a looping demonstration of the slide control on a 60 Hz repeating timer. start() records
 * the knob's rest geometry, adds a hand image to the host and schedules the timer, whose ticks
 * post runStep() through a weak pointer. runStep() is a step machine over step_ and stepTime_:
 * step 1 animates the knob up to the hold button and enlarges it, step 2 holds and then restores
 * the rest frames, step 3 pauses, and any other value except 0 re-shows the hand and goes back to
 * step 1. stepTime_ is reset at every step change, so the first tick of the next step stamps that
 * step's own start. runStep() relies on start() having filled geometry_ and handImage_.
 */
#include "Class/UI/Operating/View/Slider/SliderTutorialDemo.h"

#include "Class/Run/RunIndependent.h"
#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"
#include "Class/UI/Operating/View/Animation/OperateAnimation.h"

#include "ISlideViewModel.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/ViewAnimation.h"

#include "R.h"

namespace tolvane::app {
namespace {

double clockNow()
{
    // The main run loop's clock; each step measures its elapsed time against a value stamped from
    // it.
    return foundation::RunLoop::main().clock().now();
}

} // namespace

SliderTutorialDemo::SliderTutorialDemo(SliderControlOutlets outlets, std::shared_ptr<OperateAnimation> operateAnimation,
                                       std::shared_ptr<ISlideViewModel> slideViewModel, double knobSide)
    : outlets_(std::move(outlets)),
      operateAnimation_(std::move(operateAnimation)),
      slideViewModel_(std::move(slideViewModel)),
      knobSide_(knobSide)
{
}

void SliderTutorialDemo::start(ui::View& host)
{
    // Both start() and stop() must run on the main loop.
    loopChecker_.check(typeid(*this));
    operateAnimation_->startBeforeAnimation(outlets_.beforeAnimation);
    operateAnimation_->startHoldingAnimation(outlets_.holdingAnimation);

    const ui::Rect k = outlets_.slideButton->frame();
    const ui::Rect operate = slideViewModel_->operateFrame();
    // dx and dy are half of the growth from the knob's size to 80% of the operate frame, so moving
    // the origin back by them later grows the knob about its centre; e.g. operate width 100 and
    // knob width 60 give dx = (80 - 60) / 2 = 10.
    geometry_ = {.knobRest = k.origin, .barHeight = outlets_.slideBar->frame().height(), .dx = (0.8 * operate.width() - k.width()) / 2,
                 .dy = (0.8 * operate.height() - k.height()) / 2};
    handImage_ = std::make_shared<ui::ImageView>(R::image::FirstControlHand());
    handImage_->setContentMode(ui::ContentMode::scaleAspectFit);
    const ui::Size hand = handImage_->frame().size;
    // The hand's horizontal centre sits on the knob's right edge and its top on the knob's top.
    handImage_->setFrame({k.maxX() - hand.width / 2, k.minY(), hand.width, hand.height});
    host.addSubview(handImage_);

    // The timer holds only a weak pointer, so it never keeps the demo alive; the demo must be
    // owned by a shared_ptr, or weak_from_this() is empty and the first tick invalidates the
    // timer.
    std::weak_ptr<SliderTutorialDemo> weak = weak_from_this();
    // Draws only.
    timer_ = runIndependent::schedule(1.0 / 60.0, true, [weak](foundation::Timer& timer) {
        // Once the demo is gone, the timer stops itself on its next tick.
        if (weak.expired()) {
            timer.invalidate();
            return;
        }
        // The step runs as a task posted through the weak pointer, not inside the timer callback.
        runIndependent::post(foundation::whileAlive(weak, &SliderTutorialDemo::runStep));
    });
}

void SliderTutorialDemo::stop()
{
    // stop() leaves step_ as it is, so a later start() resumes from the same step on a new timer.
    loopChecker_.check(typeid(*this));
    if (timer_)
        timer_->invalidate();
}

void SliderTutorialDemo::runStep()
{
    auto& knob = *outlets_.slideButton;
    auto& bar = *outlets_.slideBar;
    const std::shared_ptr<ui::ImageView> arrows[] = {outlets_.arrow1, outlets_.arrow2, outlets_.arrow3};
    // elapsed is 0 on the first tick of a step, before its start time is stamped.
    const double elapsed = stepTime_ ? clockNow() - *stepTime_ : 0;
    switch (step_) {
    // Step 0 does nothing on any tick; nothing here sets it.
    case 0:
        return;
    case 1: // slide up
        // The first tick of step 1 stamps the start and launches a 1.5 s animation; later ticks
        // only watch the time.
        if (!stepTime_) {
            stepTime_ = clockNow();
            const double handY = bar.frame().minY();
            const double targetY = outlets_.holdButton->frame().minY();
            // The strong pointer keeps the demo alive until the animation's completion has run.
            auto self = shared_from_this();
            ui::ViewAnimation::animate(
                1.5, 0, {},
                [self, handY, targetY] {
                    auto& out = self->outlets_;
                    const ui::Rect hand = self->handImage_->frame();
                    // The hand moves to the bar's top, the knob to the hold button's top, and the
                    // bar grows to 1.1 times the knob's height.
                    self->handImage_->setFrame({hand.minX(), handY, hand.width(), hand.height()});
                    const ui::Rect k = out.slideButton->frame();
                    out.slideButton->setFrame({k.minX(), targetY, k.width(), k.height()});
                    const ui::Rect b = out.slideBar->frame();
                    out.slideBar->setFrame({b.origin, {b.width(), 1.1 * k.height()}});
                },
                [self](bool) {
                    auto& out = self->outlets_;
                    out.holdingAnimation->setHidden(false);
                    out.beforeAnimation->setHidden(true);
                    // On completion the holding animation replaces the before animation, and the
                    // knob takes 80% of the operate frame, shifted by geometry_ so it grows about
                    // its centre.
                    self->operateAnimation_->startHoldingAnimation(out.holdingAnimation);
                    const ui::Rect k = out.slideButton->frame();
                    const ui::Rect operate = self->slideViewModel_->operateFrame();
                    out.slideButton->setFrame({k.minX() - self->geometry_.dx, k.minY() - self->geometry_.dy, 0.8 * operate.width(),
                                               0.8 * operate.height()});
                });
            return;
        }
        if (elapsed < 1.5) {
            // The arrows disappear from 0.7 s on, while the slide is still animating.
            if (elapsed >= 0.7)
                for (const auto& arrow : arrows)
                    arrow->setHidden(true);
            return;
        }
        // Once 1.5 s have passed, the hold begins on the next tick.
        step_ = 2;
        stepTime_.reset();
        return;
    case 2: // hold
        if (!stepTime_) {
            stepTime_ = clockNow();
            return;
        }
        if (elapsed < 2.0)
            return;
        outlets_.holdingAnimation->setHidden(true);
        outlets_.beforeAnimation->setHidden(false);
        operateAnimation_->startBeforeAnimation(outlets_.beforeAnimation);
        // The knob goes back to its recorded rest origin but with sides of knobSide_, not its
        // measured size; the bar regains its height from start().
        knob.setFrame({geometry_.knobRest, {knobSide_, knobSide_}});
        bar.setFrame({bar.frame().origin, {bar.frame().width(), geometry_.barHeight}});
        for (const auto& arrow : arrows)
            arrow->setHidden(false);
        handImage_->setHidden(true);
        stepTime_.reset();
        step_ = 3;
        return;
    case 3: // pause
        if (!stepTime_) {
            stepTime_ = clockNow();
            return;
        }
        // The cast truncates: 1.99 s gives 1 and waits, 2.0 s gives 2 and moves on.
        if (static_cast<int>(elapsed) >= 2) {
            // Step 4 has no case of its own and falls to default.
            step_ = 4;
            stepTime_.reset();
        }
        return;
    default: {
        handImage_->setHidden(false);
        const ui::Rect hand = handImage_->frame();
        // The hand is aligned with the knob's top again before step 1 stamps a new start on the
        // next tick.
        handImage_->setFrame({hand.minX(), knob.frame().minY(), hand.width(), hand.height()});
        step_ = 1;
        return;
    }
    }
}

} // namespace tolvane::app
