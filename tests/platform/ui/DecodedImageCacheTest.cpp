/*
 * Checks that decoding the same GIF bytes twice yields the same decoded frames and delays, and
 * that a DecodedImageCache keeps decoded pixels up to a byte bound, dropping the least recently
 * used file first. Frames are compared by the `cacheKey` of their images: equal keys across two
 * loads mean the second load reused the first decoding. Delays are built from hundredths of a
 * second and read back in seconds, so 40 becomes 0.4.
 */
#include "GifBytes.h"

#include "ui/DecodedImageCache.h"
#include "ui/ImageSource.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Frame {
    std::optional<double> delay;
    qint64 pixels;
};

// Each frame's stored delay and the identity of its pixels: equal identities are one decoding.
std::vector<Frame> framesOf(const std::optional<ui::ImageSource>& source)
{
    std::vector<Frame> frames;
    // A failed load gives an empty list, which `sharePixels` never counts as shared.
    if (!source)
        return frames;
    for (size_t i = 0; i < source->count(); ++i)
        frames.push_back({source->gifProperties(i)->unclampedDelay, source->image(i)->cacheKey()});
    return frames;
}

std::vector<std::optional<double>> delaysOf(const std::vector<Frame>& frames)
{
    std::vector<std::optional<double>> delays;
    for (const Frame& frame : frames)
        delays.push_back(frame.delay);
    return delays;
}

bool sharePixels(const std::vector<Frame>& a, const std::vector<Frame>& b)
{
    // Empty lists never match, so two loads that both failed cannot pass as one decoding.
    if (a.empty() || a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].pixels != b[i].pixels)
            return false;
    return true;
}

TEST(DecodedImageCacheTest, ASecondLoadOfTheSameBytesGivesTheFirstLoadsFramesAndDelays)
{
    // Two separate `ImageSource::create` calls on equal bytes are expected to share pixels, so a
    // cache lies behind `create`.
    const auto first = framesOf(ui::ImageSource::create(uitest::gifWithDelays({40, 8, 80})));
    const auto second = framesOf(ui::ImageSource::create(uitest::gifWithDelays({40, 8, 80})));
    // Delays of 40, 8 and 80 hundredths of a second read back as 0.4, 0.08 and 0.8 seconds.
    EXPECT_EQ(delaysOf(first), (std::vector<std::optional<double>>{0.4, 0.08, 0.8}));
    EXPECT_EQ(delaysOf(second), delaysOf(first));
    EXPECT_TRUE(sharePixels(first, second)) << "the second load decoded the file again";

    // Bytes that differ only in one delay are another file.
    const auto other = framesOf(ui::ImageSource::create(uitest::gifWithDelays({40, 9, 80})));
    EXPECT_EQ(delaysOf(other), (std::vector<std::optional<double>>{0.4, 0.09, 0.8}));
    EXPECT_FALSE(sharePixels(first, other));

    // A fresh cache given three bytes that form no image returns no source.
    EXPECT_FALSE(ui::DecodedImageCache().source({1, 2, 3}).has_value()) << "bytes that are no image";
}

// Frames of 1x1 pixels take 4 bytes each: a bound of 8 bytes keeps one two-frame file.
TEST(DecodedImageCacheTest, KeepsNoMoreDecodedPixelsThanItsBoundLeastRecentlyUsedFirst)
{
    // At 4 bytes a frame, `a` and `b` take 8 bytes each, so only one of them fits. `large` takes
    // 12 bytes and fits nowhere.
    ui::DecodedImageCache cache(8);
    const auto a = uitest::gifWithDelays({10, 20});
    const auto b = uitest::gifWithDelays({30, 40});
    const auto large = uitest::gifWithDelays({10, 10, 10});

    const auto firstA = framesOf(cache.source(a));
    EXPECT_TRUE(sharePixels(firstA, framesOf(cache.source(a))));
    const auto firstB = framesOf(cache.source(b));
    EXPECT_TRUE(sharePixels(firstB, framesOf(cache.source(b))));
    const auto againA = framesOf(cache.source(a));
    // Loading `b` pushed out `a`, so `a` was decoded again, with new pixels but the same delays.
    EXPECT_FALSE(sharePixels(firstA, againA)) << "the older file made way for the newer one";
    EXPECT_EQ(delaysOf(againA), (std::vector<std::optional<double>>{0.1, 0.2}));

    // Two loads of `large` decode separately, because it is never kept.
    EXPECT_FALSE(sharePixels(framesOf(cache.source(large)), framesOf(cache.source(large)))) << "a file over the bound is not kept";
    // `a` survives the attempt to cache `large`.
    EXPECT_TRUE(sharePixels(againA, framesOf(cache.source(a)))) << "nor does it push out what is kept";
}

} // namespace
