#pragma once

#include <string>

namespace tolvane::app {

// How the screens report a usage statistic: the embedding entry hands {"key": key} to the host's
// statistics block, when the host set one. Called on the main loop.
void sendStatisticsEvent(const std::string& key);

} // namespace tolvane::app
