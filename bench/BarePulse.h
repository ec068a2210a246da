#pragma once

// The operating screen's slider pulse written straight with QPainter over a picture of the rest of
// the screen: the baseline the view layer's pulse is measured against, painted into a picture or
// into a window.

#include "OperatingStage.h"

#include "Class/UI/Operating/View/Animation/BeforeAnimationView.h"
#include "Class/UI/Operating/View/Animation/GradientLayer.h"
#include "Class/UI/Operating/View/Animation/HoldingAnimationView.h"

#include "ui/QtColor.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <vector>

template <class Wanted>
Wanted* findView(ui::View& view)
{
    if (auto* wanted = dynamic_cast<Wanted*>(&view))
        return wanted;
    for (const auto& subview : view.subviews())
        if (auto* found = findView<Wanted>(*subview))
            return found;
    return nullptr;
}

// One soft disc, drawn once at the largest size it takes: the screen's radial blend of two
// translucent blues.
inline QImage softDisc(double radius, double scale)
{
    const int side = static_cast<int>(std::ceil(2 * radius * scale));
    QImage disc(side, side, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    const tolvane::app::GradientLayer colours(radius);
    QRadialGradient blend(side / 2.0, side / 2.0, side * std::numbers::sqrt2 / 2);
    blend.setColorAt(0, ui::toQColor(colours.uiColors[0]));
    blend.setColorAt(1, ui::toQColor(colours.uiColors[1]));
    painter.setPen(Qt::NoPen);
    painter.setBrush(blend);
    painter.drawEllipse(QRectF(0, 0, side, side));
    return disc;
}

// The pulse with the screen's own timing: the waiting discs grow for a second and fade for half a
// second; the holding disc grows and shrinks over two seconds. Each step is drawn once per disc,
// moved, scaled and faded, over the kept picture of the screen.
class BarePulse {
public:
    BarePulse(OperatingStage& stage, bool held, double scale) : held_(held), scale_(scale)
    {
        using namespace tolvane::app;
        ui::View& pulse = held ? static_cast<ui::View&>(*findView<HoldingAnimationView>(*stage.window))
                               : static_cast<ui::View&>(*findView<BeforeAnimationView>(*stage.window));
        const ui::Rect frame = pulse.convert(pulse.bounds(), nullptr);
        centre_ = QPointF(frame.midX(), frame.midY());
        maxRadius_ = held ? findView<HoldingAnimationView>(*stage.window)->maxRadius : BeforeAnimationView::maxRadiusL;
        pulse.setHidden(true);
        stage.window->layoutIfNeeded();
        screen_ = ui::LayerRenderer(stage.time.now()).renderView(*stage.window, scale).convertToFormat(QImage::Format_RGB32);
        pulse.setHidden(false);
        disc_ = softDisc(maxRadius_, scale);
    }

    // The picture of the screen without the pulse.
    const QImage& screen() const { return screen_; }

    // Moves on by `seconds`; returns the part of the screen, in points, that changed.
    QRectF advance(double seconds)
    {
        time_ += seconds;
        QRectF changed = shown_;
        shown_ = QRectF();
        discs_.clear();
        alpha_ = 1;
        const auto place = [&](double radius) {
            const QRectF at(centre_.x() - radius, centre_.y() - radius, 2 * radius, 2 * radius);
            shown_ = shown_.united(at);
            discs_.push_back(at);
        };
        using namespace tolvane::app;
        if (held_) {
            const double t = std::fmod(time_, 2.0);
            const double ratio = t <= 1 ? t : 2 - t;
            const double min = HoldingAnimationView::minRadius;
            place((maxRadius_ + min) / 2 - std::cos(std::numbers::pi * ratio) * (maxRadius_ - min) / 2);
        } else {
            const double t = std::fmod(time_, 1.5);
            alpha_ = t <= 1 ? 1 : 2 * (1.5 - t);
            const double inner = std::sin(std::numbers::pi / 2 * t / 1.5);
            const double outer = std::sin(std::numbers::pi / 2 * inner * inner);
            for (double radius : {BeforeAnimationView::maxRadiusL, BeforeAnimationView::maxRadiusM, BeforeAnimationView::maxRadiusS})
                place(radius * outer * outer);
        }
        return changed.united(shown_).adjusted(-1, -1, 1, 1);
    }

    // Paints the `changed` part of the screen, in points, with the pulse over it; the painter is
    // scaled to points.
    void paint(QPainter& painter, const QRectF& changed) const
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(changed);
        painter.drawImage(changed, screen_, QRectF(changed.topLeft() * scale_, changed.size() * scale_));
        painter.setOpacity(alpha_);
        for (const QRectF& at : discs_)
            painter.drawImage(at, disc_);
    }

private:
    bool held_;
    double scale_;
    QPointF centre_;
    double maxRadius_ = 0;
    QImage screen_;
    QImage disc_;
    QRectF shown_;
    std::vector<QRectF> discs_;
    double alpha_ = 1;
    double time_ = 0;
};
