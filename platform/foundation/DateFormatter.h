#pragma once

#include "foundation/Clock.h"
#include "foundation/TimeZone.h"

#include <string>
#include <vector>

namespace foundation {

// Formats dates with the date-pattern letters y, M, d, H, m, s and S (fractions of a second, "SSS"
// for milliseconds) in one time zone, Gregorian, with Latin digits; any other character stands for
// itself. Every log line is stamped through it, so the pattern is read once, when it is made.
class DateFormatter {
public:
    DateFormatter(const std::string& dateFormat, TimeZone timeZone = TimeZone::current());

    void setTimeZone(TimeZone timeZone) { timeZone_ = std::move(timeZone); }
    const TimeZone& timeZone() const { return timeZone_; }

    std::string string(Date date) const;

private:
    // A run of one pattern letter, or text written as it stands (letter 0).
    struct Field {
        char letter = 0;
        int width = 0;
        std::string text = {};
    };

    std::vector<Field> fields_;
    TimeZone timeZone_;
};

} // namespace foundation
