/*
 * Hands out decoded images keyed by their exact bytes, decoding and keeping them only on a miss,
 * with one cache per thread.
 */
#include "ui/DecodedImageCache.h"

#include <memory>

namespace ui {

std::optional<ImageSource> DecodedImageCache::source(const foundation::Bytes& data)
{
    QByteArray key(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    if (const ImageSource* kept = decoded_.object(key))
        return *kept;
    auto decoded = ImageSource::decode(data);
    if (!decoded)
        return std::nullopt;
    // Copied and costed before the insert, because QCache takes ownership and may delete at once a
    // source costlier than its bound.
    ImageSource result = *decoded;
    const qsizetype bytes = decoded->decodedBytes();
    decoded_.insert(std::move(key), new ImageSource(std::move(*decoded)), bytes);
    return result;
}

DecodedImageCache& DecodedImageCache::forThisThread()
{
    thread_local DecodedImageCache cache;
    return cache;
}

} // namespace ui
