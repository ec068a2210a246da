#pragma once

#include "TolvaneFrameworkExport.h"
#include "rx/Publisher.h"
#include "ui/Rect.h"

#include <variant>

namespace tolvane {

// The framework side of the hold-to-move slider.
class TOLVANE_FRAMEWORK_EXPORT ISlideViewModel {
public:
    virtual ~ISlideViewModel() = default;
    // The square the slider is held in, directly above the start square; in screen points.
    virtual ui::Rect operateFrame() const = 0;
    // The square the slider starts from, at the bottom of the safe area; in screen points.
    virtual ui::Rect startFrame() const = 0;
    // Starts (true) or ends (false) a hold.
    virtual void onTap(bool isLongTap) = 0;
    // Main loop: the framework ended the current hold by itself, its touches having gone
    // unconfirmed; the control shows the hold as over, and only a new press holds again.
    virtual rx::Publisher<std::monostate> holdEndedByItself() const = 0;
};

} // namespace tolvane
