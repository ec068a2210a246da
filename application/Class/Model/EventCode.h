#pragma once

#include "foundation/EnumCases.h"

#include <string_view>

namespace tolvane::app {

// Why a run closed, as stored in its history row, each with its priority on the event stack (a code
// never replaces one of higher priority). The reasons are shown in the history by the texts named
// after them ("OparationHistory_Event_E001"); N001 is a normal end. None, the empty text, is no
// reason yet.
#define TOLVANE_EVENT_REASONS(X) \
    X(N001, 6) X(L001, 1) X(L002, 2) X(L003, 3) \
    X(E001, 5) X(E002, 4) X(E003, 5) X(E004, 5) X(E005, 5) X(E006, 4) X(E007, 4) X(E008, 4) X(E009, 4) X(E010, 5) \
    X(E011, 5) X(E012, 5) X(E013, 5) X(E014, 4) X(E015, 5) X(E016, 4) X(E017, 4) X(E018, 4) X(E019, 4)

#define TOLVANE_EVENT_CODES(X) \
    TOLVANE_EVENT_REASONS(X) \
    X(None, 0)

enum class EventCode {
    TOLVANE_EVENT_CODES(FOUNDATION_ENUM_CASE)
};

std::string_view rawValue(EventCode code);

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::EventCode, TOLVANE_EVENT_CODES)
