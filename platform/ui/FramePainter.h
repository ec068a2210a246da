#pragma once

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
// other pictures over it in drawing order, until something outside the branches changes.
class FramePainter {
public:
    // Paints `root`'s bounds, in its coordinates under the painter's transform: black where no
    // layer covers them, as the glass of a phone.
    void paint(QPainter& painter, const Layer& root, double time);
    // How often pictures around a changing branch were made to be shown.
    unsigned picturesMade() const { return picturesMade_; }

    // A piece of a picture, whose top left corner lies on the device pixel `at`.
    struct Tile {
        QImage pixels;
        QPoint at;
    };

private:
    struct Pictures {
        // In drawing order.
        std::vector<std::weak_ptr<const Layer>> branches;
        // The layers above the branches, up to the root.
        std::vector<std::weak_ptr<const Layer>> holders;
        // The hidden layers beside them: what changes inside one while it stays hidden shows nothing.
        std::vector<std::weak_ptr<const Layer>> hidden;
        // The newest change stamp when they were made: what changed later is not in them.
        std::uint64_t madeAt = 0;
        QTransform toDevice;
        // Something the branches leave out animates or lies above a branch: the pictures would not
        // stay right, so none are kept.
        bool live = false;
        // What is drawn between the branches: the first is one opaque tile over the root's device
        // pixels; one more after each branch, in the tiles that something covers.
        std::vector<std::vector<Tile>> between;
        QRect device;
    };

    // Whether `layer` lies below one of the pictures' branches.
    static bool insideABranch(const Pictures& pictures, const Layer& layer);
    // Whether nothing outside the pictures' branches changed since they were made.
    static bool showsTheSame(const Pictures& pictures, const Layer& root, const QTransform& toDevice);
    // `changed` and the animated layers outside it, or none when one of them is drawn into an
    // off-screen group or lies inside an animated layer.
    static std::vector<const Layer*> branchesAround(const Layer& changed, const Layer& root, double time);
    static Pictures make(const Layer& changed, const Layer& root, const QTransform& toDevice, double time);

    std::optional<Pictures> pictures_;
    // The newest change stamp at the last frame, and the branch that held every change shown since the one before.
    std::uint64_t paintedAt_ = 0;
    std::weak_ptr<const Layer> lastChanged_;
    // The hidden layers passed by on the way to that branch.
    std::vector<std::weak_ptr<const Layer>> hiddenBefore_;
    unsigned picturesMade_ = 0;
};

} // namespace ui
