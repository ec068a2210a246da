#pragma once

#include <string_view>

// Defines `std::string_view function(Enum)` from a case list whose second column is the name the
// views give each case, so that the list stays the one place a case and its view name are written.
#define TOLVANE_VIEW_NAME_CASE(name, viewName) \
    case name: \
        return viewName;
#define TOLVANE_DEFINE_VIEW_NAMES(function, Enum, caseList) \
    std::string_view function(Enum value) \
    { \
        using enum Enum; \
        switch (value) { \
            caseList(TOLVANE_VIEW_NAME_CASE) \
        } \
        return ""; \
    }
