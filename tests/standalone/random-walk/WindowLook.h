#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace standalone {

// A pop-up as it shows: its face and the middle of each of its buttons, in the window's points.
struct Popup {
    QRect face;
    QList<QPoint> buttons;

    // "3 buttons at 322..521": enough to tell the pop-ups of a run apart in a walk's log.
    QString describe() const;
    bool operator==(const Popup&) const = default;
};

// What a person sees in one picture of the program's window, read from its pixels alone: the pop-up
// on show, a grey veil over the whole screen (a busy indicator with no pop-up), a black screen,
// and which of the buttons of the bar at the top show.
class WindowLook {
public:
    // `picture` is the window's, drawn at `scale` pixels to the point.
    WindowLook(QImage picture, int scale);

    const std::optional<Popup>& popup() const { return popup_; }
    bool veiled() const { return veiled_; }
    bool black() const { return black_; }
    bool showsBack() const { return back_; }
    bool showsMenu() const { return menu_; }
    bool showsPower() const { return power_; }
    const QImage& picture() const { return picture_; }
    // "pop-up 3 buttons at 322..521", "grey veil", "black", "plain" and the bar's buttons.
    QString describe() const;

private:
    QColor at(QPoint point) const;
    std::optional<Popup> findPopup() const;
    bool anyPixelIn(QRect area, bool (*matches)(QColor)) const;

    QImage picture_;
    int scale_;
    std::optional<Popup> popup_;
    bool veiled_ = false;
    bool black_ = false;
    bool back_ = false;
    bool menu_ = false;
    bool power_ = false;
};

} // namespace standalone
