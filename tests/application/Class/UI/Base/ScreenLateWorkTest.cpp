#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every timer and posted work of a screen takes its run's handle (RunHandle::after and post, repeatWhileLive) or
// says that it acts for no run (runIndependent::schedule, post): none reaches the main loop past
// them, where it could outlive its run unnoticed. The screens' sources are read as they stand.
TEST(ScreenLateWorkTest, EveryScreenSchedulesThroughItsRunOrSaysItActsForNone)
{
    const std::regex direct(R"(RunLoop::main\(\)\s*\.\s*(post|postAfterThisPass|scheduleTimer)\b|RunLoop::postToMain\b|RunLoop\s*&)");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TOLVANE_APPLICATION_UI_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        for (auto it = std::sregex_iterator(text.begin(), text.end(), direct); it != std::sregex_iterator(); ++it) {
            const auto line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
            found.push_back(std::filesystem::relative(entry.path(), TOLVANE_APPLICATION_UI_DIR).string() + ":" + std::to_string(line));
        }
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

} // namespace
