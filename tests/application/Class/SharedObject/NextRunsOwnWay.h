#pragma once

#include <string>
#include <vector>

namespace screen_testing {

// What is wrong with a next run's way from its Continue to its plan, empty when nothing is: a
// screen besides its own wait and plan (an ended run's end or get-in screen coming back), or a
// code on its history row before it ended.
inline std::string nextRunsOwnWay(const std::vector<std::string>& screens, const std::string& rowCode)
{
    const std::vector<std::string> own = {"requestIdWaiting", "planConfirmation"};
    if (screens != own) {
        std::string shown;
        for (const std::string& screen : screens)
            shown += (shown.empty() ? "" : ", ") + screen;
        return "from its Continue the next run shows " + shown + ", not its wait and its plan alone";
    }
    if (!rowCode.empty())
        return "the next run's row holds " + rowCode + " before its end";
    return {};
}

} // namespace screen_testing
