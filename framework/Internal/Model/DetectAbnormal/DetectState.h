#pragma once

#include "foundation/EnumCases.h"

#include <array>

namespace tolvane {

#define TOLVANE_DETECT_STATES(X) \
    /* Not started: records are ignored. */ \
    X(none) \
    /* Started, nothing abnormal. */ \
    X(normal) \
    /* An abnormality: the detector's halt cause is posted. */ \
    X(interrupt) \
    /* The abnormality persisted: the detector's stop cause is posted. */ \
    X(suspension)

enum class DetectState {
    TOLVANE_DETECT_STATES(FOUNDATION_ENUM_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::DetectState, TOLVANE_DETECT_STATES)
