/*
 * Declares the one-byte display ids that a verification message can carry. Their names and raw
 * values come from a single X-macro list, which also feeds the case table.
 */
#pragma once

#include "foundation/EnumCases.h"

#include <cstdint>

namespace tolvane {

// Display id of the verification message.
#define TOLVANE_BT_IDT_DSP_IDS(X) \
    X(none, 0) \
    X(ab_end, 1) \
    X(ab_sys_inspect, 2) \
    X(ab_sys_confirm, 3) \
    X(ab_keys_nodetect, 4) \
    X(ab_battstatus, 5) \
    X(ab_conn_batt, 6) \
    X(ab_keys_incar, 7)

enum class BtIdtDspId : uint8_t {
    TOLVANE_BT_IDT_DSP_IDS(FOUNDATION_ENUM_RAW_CASE)
};

} // namespace tolvane

FOUNDATION_ENUM_CASES(tolvane::BtIdtDspId, TOLVANE_BT_IDT_DSP_IDS)
