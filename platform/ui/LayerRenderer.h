#pragma once

#include "ui/Rect.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Layer;
class View;

// Draws layer trees with QPainter: background, corners and clipping, the view's own drawing,
// sublayers, border, and, through an off-screen buffer, shadows, masks and group opacity. A shadowed
// layer's buffer and shadow are kept in the layer while nothing in it changes. Animated
// values are taken at the given time on the main loop's clock.
class LayerRenderer {
public:
    explicit LayerRenderer(double time);
    // Draws only what lies between the `branches` in drawing order: before the first met (part 0),
    // between the first and the second (part 1), ..., after the last. The layers above a branch must
    // draw themselves straight (no shadow, mask or group opacity).
    static LayerRenderer between(double time, std::vector<const Layer*> branches, size_t part);
    // At the main loop's current time (0 without a main loop).
    LayerRenderer();

    // Draws `layer` placed in its superlayer's coordinates.
    void render(const Layer& layer, QPainter& painter) const;
    // Draws `layer`'s content and sublayers in its own bounds' coordinates.
    void renderContents(const Layer& layer, QPainter& painter) const;
    // Draws only `branch`, with the places and clips of the layers between it and `root`, in whose
    // bounds' coordinates the painter is, without walking their other sublayers. Those layers must
    // draw themselves straight (no shadow, mask or group opacity).
    void renderBranch(const Layer& branch, const Layer& root, QPainter& painter) const;

    // The view's bounds drawn into an image of `scale` pixels per point, without a display.
    QImage renderView(const View& view, double scale) const;
    bool writePng(const View& view, const std::string& path, double scale) const;

    double time() const { return time_; }
    // Whether something drawn so far animates or changes by itself.
    bool drewLiveContent() const { return live_; }
    // The branches the drawing came to, in drawing order.
    const std::vector<const Layer*>& branchesMet() const { return met_; }
    // Where `layer` sits in its superlayer's coordinates at this time.
    QTransform geometry(const Layer& layer) const;
    static QRectF qtRect(const Rect& rect);
    // Draws `image` with its top left corner on the device pixel `at`, whatever the painter's transform.
    static void drawOnDevicePixels(QPainter& painter, const QPoint& at, const QImage& image);
    // Runs `draw` with the painter in device pixels, pictures laid pixel for pixel, then puts it back.
    static void paintOnDevicePixels(QPainter& painter, const std::function<void()>& draw);
    static bool hasShadow(const Layer& layer);
    // `extent` in the layer's coordinates, grown by the shadow the layer casts around it, if any.
    static QRectF withShadow(const Layer& layer, const QRectF& extent);

private:
    // Draws `layer` placed in its superlayer's coordinates, whichever part is drawn.
    void renderPlaced(const Layer& layer, QPainter& painter, bool aboveBranch = false) const;
    QRectF contentExtent(const Layer& layer) const;
    void renderGroup(const Layer& layer, QPainter& painter, double opacity) const;
    QImage renderOffscreen(const Layer& layer, QPainter::RenderHints hints, const QRectF& extent, double scale) const;

    LayerRenderer(double time, std::vector<const Layer*> branches, size_t part);
    // Whether a branch lies below `layer`.
    bool holdsBranch(const Layer& layer) const;

    double time_;
    // Something drawn since it was last cleared animates or changes by itself.
    mutable bool live_ = false;
    // None: the whole tree is drawn.
    std::vector<const Layer*> branches_;
    size_t part_ = 0;
    // While drawing a part: the branches passed, whether the walk is inside the part, and whether it
    // is past its end.
    mutable std::vector<const Layer*> met_;
    mutable bool drawing_ = true;
    mutable bool finished_ = false;
};

} // namespace ui
