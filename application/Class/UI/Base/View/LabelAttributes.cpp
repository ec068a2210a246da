/*
 * Static helpers that scale a label's font and corner rounding by the design's vertical scale and
 * turn on width fitting; each acts only on the label passed in and keeps no state.
 */
#include "LabelAttributes.h"

#include "DesignScale.h"

#include "Class/Run/RunIndependent.h"

#include "foundation/WhileAlive.h"
#include "ui/Label.h"
#include "ui/Layer.h"

#include <cmath>

namespace tolvane::app {

void LabelAttributes::setAdjustFontSize(ui::Label& label, bool adjust)
{
    // When false the font is left as it is; with a vertical scale of 1.2 a 15-point font becomes
    // floor(18.0) = 18 points.
    if (adjust)
        label.setFont(label.font().withSize(std::floor(DesignScale::vertical() * label.font().pointSize())));
}

void LabelAttributes::setCornerRadiusPercent(ui::Label& label, double percent)
{
    // The radius is a fraction of the scaled height: a 40-point label at scale 1.0 with percent
    // 0.5 gets a radius of 20.
    label.layer().setCornerRadius(DesignScale::vertical() * label.frame().height() * percent);
    label.setClipsToBounds(true);
}

void LabelAttributes::awakeFromNib(ui::Label& label)
{
    // Draws only.
    runIndependent::post(
        foundation::whileAlive(&label, [](ui::Label& alive) { alive.setAdjustsFontSizeToFitWidth(true); }));
}

} // namespace tolvane::app
