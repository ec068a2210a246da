#pragma once

#include "ui/ImageSource.h"

#include <QByteArray>
#include <QCache>

#include <optional>

namespace ui {

// Image files decoded once and kept by their bytes, so a screen that shows the same animation again
// shares the frames decoded the first time instead of decoding them anew. Bounded by the decoded
// pixels it holds; the least recently used go first, and a source larger than the bound is not kept.
class DecodedImageCache {
public:
    static constexpr qsizetype maximumBytes = 32 * 1024 * 1024;

    explicit DecodedImageCache(qsizetype maximumBytes = DecodedImageCache::maximumBytes) : decoded_(maximumBytes) {}

    // The source decoded from exactly these bytes, decoding them only when they are not kept.
    std::optional<ImageSource> source(const foundation::Bytes& data);
    // One per thread: screens load their pictures on the main loop and QImage copies are cheap.
    static DecodedImageCache& forThisThread();

private:
    QCache<QByteArray, ImageSource> decoded_;
};

} // namespace ui
