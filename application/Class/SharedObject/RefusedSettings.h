#pragma once

#include <string>
#include <vector>

namespace tolvane::app {

// The feature's settings from the environment, checked at its start on either road, stand-alone or
// embedded: a line for each value it does not take, naming the values it takes; none when every
// value is taken.
std::vector<std::string> refusedSettings();

} // namespace tolvane::app
