#pragma once

#include "ui/View.h"

#include <functional>

namespace tolvane::app {

// A view whose gradient circles follow one `ratio` (0 to 1) that its animation sets at every step.
class PulseAnimationView : public ui::View {
public:
    using ui::View::View;

    double ratio() const { return ratio_; }
    // Places the circles for `ratio`.
    void setRatio(double ratio);
    void layoutSubviews() override;
    void setHidden(bool hidden) override;
    // Called with the new state whenever the view is hidden or shown.
    void whenHiddenChanges(std::function<void(bool hidden)> handler) { hiddenChanged_ = std::move(handler); }

protected:
    virtual void placeCircles() = 0;

private:
    double ratio_ = 0;
    std::function<void(bool hidden)> hiddenChanged_;
};

} // namespace tolvane::app
