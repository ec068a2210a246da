#pragma once

#include "foundation/EnumCases.h"

#include <array>
#include <string_view>

namespace tolvane::app {

// One row of the tutorial menu, in row order: the topics, each titled and described by the texts
// named after it ("TutorialMenu_ParkInTitle"), then an empty row of no height.
#define TOLVANE_TUTORIAL_MENU_TOPICS(X) \
    X(Connection, 0) \
    X(ParkIn, 1) \
    X(ParkOut, 2) \
    X(Movie, 3)

#define TOLVANE_TUTORIAL_MENU_ITEMS(X) \
    TOLVANE_TUTORIAL_MENU_TOPICS(X) \
    X(Dummy, 4)

enum class TutorialMenuItem : int {
    TOLVANE_TUTORIAL_MENU_ITEMS(FOUNDATION_ENUM_RAW_CASE)
};

std::string_view caseName(TutorialMenuItem item);

} // namespace tolvane::app

FOUNDATION_ENUM_CASES(tolvane::app::TutorialMenuItem, TOLVANE_TUTORIAL_MENU_ITEMS)
