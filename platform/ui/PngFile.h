#pragma once

#include <optional>
#include <string>

class QImage;

namespace ui {

// Writes `picture` as a PNG file at `path`, a path the user names (see foundation::ReplacingFile):
// nothing there is waited for, and anything but a plain file in its place, a link too, is refused and
// left as it was. Why it was not written, to follow "it" in a line ("is not a plain file"); none when
// it was.
std::optional<std::string> writePngFile(const QImage& picture, const std::string& path);

} // namespace ui
