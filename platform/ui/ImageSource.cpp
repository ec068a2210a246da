/*
 * Decodes image bytes into all their frames with QImageReader and, for GIFs, pairs each frame with
 * a delay read by walking the file's own blocks. decode does the work; create asks this thread's
 * decoded-image cache for a source instead. frames_ and gif_ come out the same length, and a
 * lookup past either, or at a frame the decoder left empty, gives none.
 */
#include "ui/ImageSource.h"

#include "ui/DecodedImageCache.h"

#include <QBuffer>
#include <QImageReader>

namespace ui {
namespace {

// Walks the blocks of a GIF and gives, per image, the delay of the graphic control block before it
// (in hundredths of a second). Every read is bounds-checked; a damaged file ends the walk.
std::vector<std::optional<int>> gifDelays(const foundation::Bytes& data)
{
    std::vector<std::optional<int>> delays;
    // Anything shorter than 13 bytes or not starting with "GIF" gives no delays.
    if (data.size() < 13 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F')
        return delays;
    size_t at = 13;
    // When the top bit of byte 10 is set, a table of 3-byte entries follows, 2^(n+1) of them for
    // the low three bits n: n = 7 skips 768 bytes.
    if (data[10] & 0x80)
        at += 3u * (1u << ((data[10] & 0x07) + 1));
    auto skipSubBlocks = [&](size_t& position) {
        while (position < data.size()) {
            // Each sub-block is a length byte and that many bytes; a zero length ends the run, and
            // running off the data reports false.
            const size_t length = data[position];
            position += 1 + length;
            if (length == 0)
                return true;
        }
        return false;
    };
    std::optional<int> pending;
    while (at < data.size()) {
        const uint8_t introducer = data[at];
        if (introducer == 0x3B)
            break;
        if (introducer == 0x21) {
            if (at + 1 >= data.size())
                break;
            const uint8_t label = data[at + 1];
            size_t position = at + 2;
            // The delay is a little-endian 16-bit value two bytes into the block, read only when
            // the block declares at least 4 bytes: bytes 10 and 0 give 10 hundredths, 0.1 s.
            if (label == 0xF9 && position + 5 < data.size() && data[position] >= 4)
                pending = data[position + 2] | (data[position + 3] << 8);
            if (!skipSubBlocks(position))
                break;
            at = position;
        } else if (introducer == 0x2C) {
            if (at + 10 > data.size())
                break;
            size_t position = at + 10;
            // An image block may carry its own table, sized the same way as the one after the
            // header.
            if (data[at + 9] & 0x80)
                position += 3u * (1u << ((data[at + 9] & 0x07) + 1));
            position += 1; // LZW minimum code size
            if (position > data.size() || !skipSubBlocks(position))
                break;
            // The latest delay seen goes to this image and is then cleared, so an image with no
            // delay block before it gets none.
            delays.push_back(pending);
            pending.reset();
            at = position;
        } else {
            // Any other byte ends the walk with the delays found so far.
            break;
        }
    }
    return delays;
}

} // namespace

std::optional<ImageSource> ImageSource::create(const foundation::Bytes& data)
{
    return DecodedImageCache::forThisThread().source(data);
}

std::optional<ImageSource> ImageSource::decode(const foundation::Bytes& data)
{
    QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return std::nullopt;
    ImageSource source;
    const auto delays = gifDelays(data);
    const bool isGif = reader.format() == "gif";
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        source.frames_.push_back(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Stops after one frame for formats without animation, or when the reader has nothing
        // more.
        if (!reader.supportsAnimation() || !reader.canRead())
            break;
    }
    // Frames the decoder could not read still count: the file says they are there.
    const size_t count = isGif ? std::max(source.frames_.size(), delays.size()) : source.frames_.size();
    // Extra slots are null images, which image() reports as none.
    source.frames_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Non-GIF frames get no properties; GIF frames without a known delay get default ones.
        if (!isGif || i >= delays.size() || !delays[i]) {
            source.gif_.push_back(isGif ? std::optional<GifProperties>(GifProperties{}) : std::nullopt);
            continue;
        }
        const double seconds = *delays[i] / 100.0;
        // A delay of 0 or 1 hundredths sets the second value to 0.1 s while the first stays as
        // read; 5 hundredths gives 0.05 for both.
        source.gif_.push_back(GifProperties{seconds, *delays[i] <= 1 ? 0.1 : seconds});
    }
    return source;
}

qsizetype ImageSource::decodedBytes() const
{
    qsizetype bytes = 0;
    for (const QImage& frame : frames_)
        bytes += frame.sizeInBytes();
    return bytes;
}

std::optional<QImage> ImageSource::image(size_t index) const
{
    if (index >= frames_.size() || frames_[index].isNull())
        return std::nullopt;
    return frames_[index];
}

std::optional<ImageSource::GifProperties> ImageSource::gifProperties(size_t index) const
{
    if (index >= gif_.size())
        return std::nullopt;
    return gif_[index];
}

} // namespace ui
