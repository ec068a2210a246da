#pragma once

#include "ui/DamageTracker.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Layer;

// Paints the frames of a window's layer tree, each on a painter clipped to what needs repainting.
// When frame after frame every change lies in one branch of the tree (a pulse, a moving knob), what
// is drawn between that branch and the animated layers (the branches drawn on every frame) is kept
// as pictures at device pixels: a frame copies the first picture and lays the branches and the
// other pictures over it in drawing order. What changes outside the branches is drawn anew into the
// pictures where it shows; they are made anew only when other layers start or stop animating, or the
// branches go. Their buffers are kept for the next pictures of the same size.
class FramePainter {
public:
    // Paints `root`'s bounds, in its coordinates under the painter's transform: black where no
    // layer covers them, as the glass of a phone.
    void paint(QPainter& painter, const Layer& root, double time);
    // How often pictures around a changing branch were made to be shown.
    unsigned picturesMade() const { return picturesMade_; }
    // How many device pixels of the pictures were drawn anew for changes outside the branches.
    std::uint64_t pixelsRedrawn() const { return pixelsRedrawn_; }

    // A piece of a picture, whose top left corner lies on the device pixel `at`.
    struct Tile {
        QImage pixels;
        QPoint at;
    };

private:
    struct Pictures {
        // The branches the frames draw, in drawing order.
        std::vector<std::weak_ptr<const Layer>> branches;
        // The branch that changed, among them.
        std::weak_ptr<const Layer> changed;
        // The branches found around it, with those no frame comes to (inside a hidden layer).
        std::vector<std::weak_ptr<const Layer>> around;
        // The layers above the branches, up to the root.
        std::vector<std::weak_ptr<const Layer>> holders;
        // The hidden layers beside them: what changes inside one while it stays hidden shows nothing.
        std::vector<std::weak_ptr<const Layer>> hidden;
        // The newest change stamp when they were made or last drawn into: what changed later is not in them.
        std::uint64_t madeAt = 0;
        QTransform toDevice;
        // Something the branches leave out animates or lies above a branch: the pictures would not
        // stay right, so none are kept.
        bool live = false;
        // What is drawn under the first branch, opaque, over the root's device pixels.
        QImage under;
        QRect device;
        // What is drawn after each branch, in the tiles that something covers.
        std::vector<std::vector<Tile>> over;
        // Follows what changes outside the branches.
        std::unique_ptr<DamageTracker> outside;
    };

    // Whether `layer` lies below one of the pictures' branches.
    static bool insideABranch(const Pictures& pictures, const Layer& layer);
    // Whether nothing outside the pictures' branches changed since they were made.
    static bool showsTheSame(const Pictures& pictures, const Layer& root, const QTransform& toDevice);
    // Whether the same branches are found around the changed one, under the same layers, drawn
    // straight, and the frames come to the same of them: what changed outside them can be drawn
    // into the pictures.
    static bool keepsItsBranches(const Pictures& pictures, const Layer& root, double time);
    // `changed` and the animated layers outside it, or none when one of them is drawn into an
    // off-screen group or lies inside an animated layer.
    static std::vector<const Layer*> branchesAround(const Layer& changed, const Layer& root, double time);
    Pictures make(const Layer& changed, const Layer& root, const QTransform& toDevice, double time);
    // Draws what changed outside the branches into the pictures; false when that cannot be done.
    bool redrawChanges(Pictures& pictures, const Layer& root, const QTransform& toDevice, double time);
    // Draws the pictures anew in `area` (device pixels, whole tiles); false when something drawn
    // animates or changes by itself.
    bool draw(Pictures& pictures, const Layer& root, const QRect& area, double time);
    // Drops the pictures, keeping their buffer.
    void drop();

    std::optional<Pictures> pictures_;
    // The newest change stamp at the last frame, and the branch that held every change shown since the one before.
    std::uint64_t paintedAt_ = 0;
    std::weak_ptr<const Layer> lastChanged_;
    // The hidden layers passed by on the way to that branch.
    std::vector<std::weak_ptr<const Layer>> hiddenBefore_;
    unsigned picturesMade_ = 0;
    std::uint64_t pixelsRedrawn_ = 0;
    // The opaque picture of pictures dropped, and the one each picture over a branch is drawn in
    // before it is cut in tiles: reused while the device size stays.
    QImage spareUnder_;
    QImage overScratch_;
};

} // namespace ui
