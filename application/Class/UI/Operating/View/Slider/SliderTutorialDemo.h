#pragma once

#include "Class/UI/Operating/View/Slider/SliderControlOutlets.h"

#include "foundation/LoopChecker.h"
#include "foundation/Timer.h"
#include "ui/Point.h"

#include <memory>
#include <optional>

namespace tolvane {
class ISlideViewModel;
}

namespace ui {
class View;
}

namespace tolvane::app {

class OperateAnimation;

// The tutorials' demonstration of the hold-to-move control: the knob slides up to the target, holds
// there, goes back to rest and pauses, over and over, while a hand shows the gesture. It moves the
// control's own views, laid out beforehand in the control's own area. Called on the main loop.
class SliderTutorialDemo : public std::enable_shared_from_this<SliderTutorialDemo> {
public:
    SliderTutorialDemo(SliderControlOutlets outlets, std::shared_ptr<OperateAnimation> operateAnimation,
                       std::shared_ptr<ISlideViewModel> slideViewModel, double knobSide);

    // Adds a hand to `host` and runs the demonstration, from the step it was at, on a new timer.
    void start(ui::View& host);
    // Invalidates the timer.
    void stop();
    const std::shared_ptr<ui::ImageView>& handImage() const { return handImage_; }
    // The repeating timer of the steps.
    const foundation::TimerRef& timer() const { return timer_; }

private:
    // What the demonstration keeps from its start.
    struct Geometry {
        ui::Point knobRest;
        double barHeight;
        double dx;
        double dy;
    };

    void runStep();

    const SliderControlOutlets outlets_;
    const std::shared_ptr<OperateAnimation> operateAnimation_;
    const std::shared_ptr<ISlideViewModel> slideViewModel_;
    const double knobSide_;
    foundation::TimerRef timer_;
    int step_ = 1;
    std::optional<double> stepTime_;
    std::shared_ptr<ui::ImageView> handImage_;
    Geometry geometry_{};
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane::app
