#include "Class/UI/Operating/View/Animation/PulseAnimationView.h"

namespace tolvane::app {

void PulseAnimationView::setRatio(double ratio)
{
    ratio_ = ratio;
    // The circles ask to be drawn again where they were and where they go; the view draws nothing itself.
    placeCircles();
}

void PulseAnimationView::layoutSubviews()
{
    placeCircles();
}

void PulseAnimationView::setHidden(bool hidden)
{
    ui::View::setHidden(hidden);
    if (hiddenChanged_)
        hiddenChanged_(hidden);
}

} // namespace tolvane::app
