/*
 * Declares the selected plan as seven cases whose raw values equal their plan number; one macro
 * list feeds the enum and its case list.
 */
#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// The plan the user selected.
#define TOLVANE_BT_SMP_SEL_MDS(X) \
    X(parkplan0, 0) \
    X(parkplan1, 1) \
    X(parkplan2, 2) \
    X(parkplan3, 3) \
    X(parkplan4, 4) \
    X(parkplan5, 5) \
    X(parkplan6, 6)

enum class BtSmpSelMd : uint32_t {
    TOLVANE_BT_SMP_SEL_MDS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtSmpSelMd, TOLVANE_BT_SMP_SEL_MDS)
