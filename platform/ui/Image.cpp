/*
 * Holds pictures as one or more frames plus a points-to-pixels scale and an optional duration, and
 * builds them from bytes or files. Bytes that look like SVG are drawn at a fixed scale into
 * premultiplied ARGB; anything else goes to QImage's decoders and is converted to the same format.
 * frameAt and nextFrameChange share frameIndexAt's timing arithmetic. The derived images
 * (rendering mode, brightness, size) are copies with their frames changed, leaving this one as it
 * was.
 */
#include "ui/Image.h"

#include "foundation/LogText.h"
#include "foundation/SmallFile.h"
#include "foundation/SystemLog.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// An SVG of 20 x 10 points becomes 60 x 30 pixels with scale 3, so size() still reports 20 x 10.
constexpr double svgScale = 3.0;
// Far above any picture the program stores (640 x 480 points, about 1 MB at most) and any photo a
// camera takes.
constexpr size_t largestImageFile = 32 * 1024 * 1024;

bool looksLikeSvg(const QByteArray& bytes)
{
    // Only the first 512 bytes are searched, so an SVG whose tag starts later is handed to the
    // raster decoders instead.
    return bytes.left(512).contains("<svg");
}

} // namespace

// A scale of zero or below becomes 1, which keeps size()'s division meaningful.
Image::Image(QImage pixels, double scale) : frames_{std::move(pixels)}, scale_(scale > 0 ? scale : 1.0) {}

Image Image::animated(const std::vector<Image>& frames, double duration)
{
    Image image;
    // Only the first frame of each given image is kept.
    for (const auto& frame : frames)
        image.frames_.push_back(frame.pixels());
    // An empty list still yields one null frame, so size(), pixels() and pngData() can read
    // front().
    if (image.frames_.empty())
        image.frames_.push_back(QImage());
    image.scale_ = frames.empty() ? 1.0 : frames.front().scale_;
    image.duration_ = duration;
    return image;
}

std::optional<Image> Image::fromData(const foundation::Bytes& data)
{
    return fromData(data, std::nullopt);
}

std::optional<Image> Image::fromData(const foundation::Bytes& data, std::optional<Size> vectorSize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    if (looksLikeSvg(bytes)) {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid())
            return std::nullopt;
        const QSizeF points = vectorSize ? QSizeF(vectorSize->width, vectorSize->height) : QSizeF(renderer.defaultSize());
        // Fractional pixel sizes are cut down: 10.5 points gives 31 pixels, not 32.
        QImage pixels(QSize(static_cast<int>(points.width() * svgScale), static_cast<int>(points.height() * svgScale)),
                      QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        renderer.render(&painter);
        painter.end();
        return Image(pixels, svgScale);
    }
    QImage pixels;
    if (!pixels.loadFromData(bytes))
        return std::nullopt;
    // Raster images get scale 1.
    return Image(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

std::optional<Image> Image::fromFile(const std::string& path)
{
    // Reading goes through the size-capped regular-file reader, so a file over 32 MiB or not a
    // regular file comes back without contents.
    const foundation::SmallFileRead file = foundation::readSmallRegularFile(path, largestImageFile);
    if (!file.contents) {
        // A picture that is not there is simply not shown; anything else in its place is said.
        if (file.refusal != foundation::SmallFileRead::Refusal::missing)
            foundation::systemLog().write(foundation::SystemLogType::error, foundation::applicationIdentifier(), "ui",
                                          "The picture " + foundation::escapedLogText(path) + " " + file.reason +
                                              "; it is not read.");
        return std::nullopt;
    }
    return fromData(foundation::Bytes(file.contents->begin(), file.contents->end()));
}

Size Image::size() const
{
    const QImage& first = frames_.front();
    return {first.width() / scale_, first.height() / scale_};
}

size_t Image::frameIndexAt(double elapsed) const
{
    if (frames_.size() < 2 || duration_ <= 0)
        return 0;
    const double perFrame = duration_ / static_cast<double>(frames_.size());
    // Four frames over 1 s give 0.25 s each; at 2.6 s the loop position is 0.6 and the index
    // floor(2.4) = 2. Negative times count as 0, and the min keeps rounding from reaching the
    // frame count.
    const auto index = static_cast<size_t>(std::floor(std::fmod(std::max(elapsed, 0.0), duration_) / perFrame));
    return std::min(index, frames_.size() - 1);
}

const QImage& Image::frameAt(double elapsed) const
{
    return frames_[frameIndexAt(elapsed)];
}

std::optional<double> Image::nextFrameChange(double elapsed) const
{
    if (frames_.size() < 2 || duration_ <= 0)
        return std::nullopt;
    const size_t count = frames_.size();
    const double perFrame = duration_ / static_cast<double>(count);
    // The start of the loop holding elapsed, so indexes past the last frame map to times in the
    // next loop.
    const double loopStart = std::floor(std::max(elapsed, 0.0) / duration_) * duration_;
    const size_t shown = frameIndexAt(elapsed);
    // Copies of one picture share their pixels, and with them their cache key.
    const qint64 picture = frames_[shown].cacheKey();
    for (size_t step = 1; step <= count; ++step) {
        // The index is not wrapped for the time: frames A A B over 3 s at elapsed 2.5 show B, and
        // step 1 reaches index 3, which wraps to A, giving 3, the next loop's start; the max keeps
        // the answer from falling before elapsed.
        const size_t index = shown + step;
        if (frames_[index % count].cacheKey() != picture)
            return std::max(loopStart + static_cast<double>(index) * perFrame, elapsed);
    }
    // Every frame shares the shown picture's key, so what shows never changes.
    return std::nullopt;
}

Image Image::withRenderingMode(ImageRenderingMode mode) const
{
    Image copy = *this;
    copy.renderingMode_ = mode;
    return copy;
}

Image Image::adjustingBrightness(double amount) const
{
    Image copy = *this;
    // An amount of 0.1 gives lround(25.5) = 26 added to each channel.
    const int offset = static_cast<int>(std::lround(amount * 255.0));
    auto raise = [offset](int channel) { return std::clamp(channel + offset, 0, 255); };
    for (auto& frame : copy.frames_) {
        // Straight colours, so a half-transparent edge brightens like the solid part.
        QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                line[x] = qRgba(raise(qRed(line[x])), raise(qGreen(line[x])), raise(qBlue(line[x])), qAlpha(line[x]));
        }
        // The copy's frame is replaced; this image keeps its own pixels.
        frame = std::move(pixels);
    }
    return copy;
}

Image Image::resized(const Size& size) const
{
    Image copy = *this;
    // Points times scale, at least 1 pixel: 10 x 0.2 points at scale 3 gives 30 x 1 pixels.
    const QSize pixelSize(std::max(1, static_cast<int>(std::lround(size.width * scale_))),
                          std::max(1, static_cast<int>(std::lround(size.height * scale_))));
    for (auto& frame : copy.frames_)
        frame = frame.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return copy;
}

foundation::Bytes Image::pngData() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Only the first frame is written, so an animation exports as a still picture; a failed save
    // leaves the bytes empty.
    frames_.front().save(&buffer, "PNG");
    return foundation::Bytes(bytes.begin(), bytes.end());
}

} // namespace ui
