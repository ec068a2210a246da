#pragma once

#include <optional>
#include <string>

class QImage;

namespace ui {

// Writes `picture` as a PNG file at `path` the way the program writes its own files (see
// foundation::ReplacingFile): nothing there is waited for, a link in its place is moved aside and
// anything but a plain file refused. Why it was not written, to follow "it" in a line ("is not a plain
// file"); none when it was.
std::optional<std::string> writePngFile(const QImage& picture, const std::string& path);

} // namespace ui
