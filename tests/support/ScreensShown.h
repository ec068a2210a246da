#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// The screens the program went to while `work` ran, in order, as its transition log lines name them.
inline std::vector<std::string> screensShownDuring(const std::function<void()>& work)
{
    ::testing::internal::CaptureStdout();
    work();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    static const std::regex transition("迁移到了([A-Za-z]+)");
    std::vector<std::string> screens;
    for (auto it = std::sregex_iterator(printed.begin(), printed.end(), transition); it != std::sregex_iterator(); ++it)
        screens.push_back((*it)[1]);
    return screens;
}

} // namespace testing_support
