#pragma once

#include <QColor>

#include <unordered_map>
#include <vector>

namespace gif_maker {

// The one palette of every GIF: the artwork's colours and, between each two of them, seven steps, so
// that smoothed edges keep their look; no colour outside the style.
class GifPalette {
public:
    GifPalette();

    const std::vector<QColor>& colours() const { return colours_; }
    // The index of the colour nearest to `rgb`. A drawing holds few distinct colours and many pixels
    // of each, so every colour is searched for once.
    int nearest(QRgb rgb) const;

private:
    int search(QRgb rgb) const;

    std::vector<QColor> colours_;
    mutable std::unordered_map<QRgb, int> found_;
};

} // namespace gif_maker
