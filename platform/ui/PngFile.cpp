#include "ui/PngFile.h"

#include "foundation/OwnFiles.h"

#include <QBuffer>
#include <QImage>

#include <string_view>

namespace ui {

std::optional<std::string> writePngFile(const QImage& picture, const std::string& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return "cannot be made of the picture";
    // A picture to look at, as readable as any file the user makes, at a path the user named.
    return foundation::replaceFile(path, std::string_view(png.constData(), static_cast<size_t>(png.size())),
                                   foundation::FileAccess::asTheUmaskAllows, foundation::LinkInPlace::refused);
}

} // namespace ui
