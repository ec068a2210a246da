/*
 * Compares a rendering with a PNG stored under the golden directory, converting both to 32-bit
 * ARGB so each pixel can be read as one QRgb word. When the update setting is on, the rendering
 * overwrites the stored file and the check passes. Otherwise a missing file, a size mismatch or
 * too many differing pixels fails the assertion and writes the rendering to a relative path named
 * after the test image.
 */
#include "GoldenImage.h"

#include "foundation/EnvironmentSetting.h"

#include <cmath>
#include <cstdlib>

namespace uitest {

::testing::AssertionResult matchesGolden(const QImage& rendered, const std::string& name)
{
    const QString path = QString::fromStdString(std::string(TOLVANE_GOLDEN_DIR) + "/" + name + ".png");
    const QImage actual = rendered.convertToFormat(QImage::Format_ARGB32);
    // A function-local static is initialised on the first call only, so the environment is read
    // once per process and later changes to it are not seen.
    static const auto update =
        foundation::EnvironmentSetting<bool>::oneOf("TOLVANE_UPDATE_GOLDEN", false, {{"0", false}, {"1", true}});
    if (update.value()) {
        actual.save(path, "PNG");
        return ::testing::AssertionSuccess() << "stored " << path.toStdString();
    }
    // A missing or unreadable file gives a null QImage, and converting it stays null, which the
    // next check catches.
    const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QString keptAs = QString::fromStdString(name + ".actual.png");
    if (expected.isNull()) {
        actual.save(keptAs, "PNG");
        return ::testing::AssertionFailure() << "no stored image " << path.toStdString();
    }
    // This check must come before the loop, which walks the stored image's rows using the
    // rendering's width and height.
    if (expected.size() != actual.size()) {
        actual.save(keptAs, "PNG");
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << " differs from the stored "
                                             << expected.width() << "x" << expected.height();
    }
    // Tolerance for anti-aliasing and font rasterisation only: a few edge pixels may differ, but a
    // faint change over an area (a shadow at half its opacity) is more pixels than that.
    long long visiblyDifferent = 0;
    double total = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // A pixel's difference is its largest channel difference, from 0 to 255:
            // (10,20,30,255) against (12,20,25,255) gives 5, which is under the visible threshold
            // of 6.
            const int diff = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                       std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x]))});
            total += diff;
            if (diff > 6)
                ++visiblyDifferent;
        }
    }
    const double pixels = static_cast<double>(actual.width()) * actual.height();
    const double mean = total / pixels;
    // For a 390x844 rendering, pixels is 329160, so at most 164 pixels may differ by more than 6,
    // and the summed difference may reach 65832 before the mean passes 0.2.
    if (static_cast<double>(visiblyDifferent) > pixels * 0.0005 || mean > 0.2) {
        actual.save(keptAs, "PNG");
        return ::testing::AssertionFailure() << visiblyDifferent << " pixels differ, mean difference " << mean
                                             << "; rendering kept as " << keptAs.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace uitest
