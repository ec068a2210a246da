/*
 * A width and height pair, both zero by default, compared member by member.
 */
#pragma once

namespace ui {

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace ui
