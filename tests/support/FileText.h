#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// A file's whole text, or "<missing>" when it cannot be read.
inline std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return file ? text.str() : "<missing>";
}

} // namespace testing_support
