#include "WindowLook.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace standalone {
namespace {

// The window's width in points at every scale, and where its parts are.
constexpr int kWindowWidth = 390;
// A column of a pop-up's face left of every text it shows, and one left of every face.
constexpr int kFaceColumn = 80;
constexpr int kVeilColumn = 20;
// The smallest pop-up and the line between the two buttons of a row, in points.
constexpr int kSmallestFace = 40;
constexpr int kRowSplitFrom = 190, kRowSplitTo = 200;
// A row of buttons is far taller; a shorter part is the edge of a line drawn between pixels.
constexpr int kShortestRow = 8;

int brightest(QColor c) { return std::max({c.red(), c.green(), c.blue()}); }
int darkest(QColor c) { return std::min({c.red(), c.green(), c.blue()}); }
bool neutral(QColor c) { return brightest(c) - darkest(c) <= 4; }

// A pop-up's face, a shade away from the screens' own light backgrounds.
bool isFace(QColor c)
{
    return std::abs(c.red() - 0xf2) <= 2 && std::abs(c.green() - 0xf2) <= 2 && std::abs(c.blue() - 0xf2) <= 2;
}
// A line between a pop-up's rows, or between the two buttons of a row.
bool isRule(QColor c) { return !isFace(c) && neutral(c) && darkest(c) >= 0xb0 && brightest(c) <= 0xf0; }
// The screen dimmed behind a pop-up.
bool isDimmed(QColor c) { return brightest(c) < 0xa8; }
// The lighter veil of a busy indicator over a light screen.
bool isGreyVeil(QColor c) { return neutral(c) && darkest(c) >= 0x90 && brightest(c) <= 0xd8; }
bool isWhite(QColor c) { return darkest(c) >= 0xd0; }
bool isRed(QColor c) { return c.red() >= 0xb0 && c.green() < 0x90 && c.blue() < 0x90; }
bool isBlack(QColor c) { return brightest(c) < 0x20; }

} // namespace

QString Popup::describe() const
{
    return QString("%1 button%2 at %3..%4").arg(buttons.size()).arg(buttons.size() == 1 ? "" : "s").arg(face.top()).arg(face.bottom());
}

WindowLook::WindowLook(QImage picture, int scale) : picture_(std::move(picture)), scale_(scale)
{
    if (picture_.isNull())
        return;
    popup_ = findPopup();
    const QList<QPoint> corners{{10, 830}, {380, 830}};
    veiled_ = !popup_ && std::all_of(corners.begin(), corners.end(), [this](QPoint p) { return isGreyVeil(at(p)); });
    black_ = true;
    for (int y = 150; y <= 800 && black_; y += 50)
        for (int x = 40; x <= 350 && black_; x += 40)
            black_ = isBlack(at({x, y}));
    back_ = anyPixelIn(QRect(QPoint(18, 58), QPoint(40, 80)), isWhite);
    menu_ = anyPixelIn(QRect(QPoint(346, 58), QPoint(374, 80)), isWhite);
    power_ = anyPixelIn(QRect(QPoint(304, 57), QPoint(328, 81)), isRed);
}

QColor WindowLook::at(QPoint point) const
{
    const QPoint pixel(point.x() * scale_ + scale_ / 2, point.y() * scale_ + scale_ / 2);
    return picture_.valid(pixel) ? picture_.pixelColor(pixel) : QColor();
}

bool WindowLook::anyPixelIn(QRect area, bool (*matches)(QColor)) const
{
    for (int y = area.top() * scale_; y <= area.bottom() * scale_ + scale_ - 1; ++y)
        for (int x = area.left() * scale_; x <= area.right() * scale_ + scale_ - 1; ++x)
            if (picture_.valid(x, y) && matches(picture_.pixelColor(x, y)))
                return true;
    return false;
}

// Down the column left of every text a pop-up shows: the longest stretch of face and lines between
// two dimmed stretches. Its first part is the title and message, every part after a line a row of
// buttons, split in two where a line runs down the middle of the row.
std::optional<Popup> WindowLook::findPopup() const
{
    const int column = kFaceColumn * scale_ + scale_ / 2;
    const int veilColumn = kVeilColumn * scale_ + scale_ / 2;
    const auto pixel = [this](int x, int y) { return picture_.pixelColor(x, y); };
    const auto inFace = [&](int y) { return isFace(pixel(column, y)) || isRule(pixel(column, y)); };
    int bestTop = -1, bestBottom = -1;
    for (int y = 0; y < picture_.height(); ++y) {
        if (!isFace(pixel(column, y)))
            continue;
        int bottom = y;
        while (bottom + 1 < picture_.height() && inFace(bottom + 1))
            ++bottom;
        while (bottom > y && !isFace(pixel(column, bottom)))
            --bottom;
        const bool framedByVeil = isDimmed(pixel(veilColumn, y)) && isDimmed(pixel(veilColumn, (y + bottom) / 2));
        if (framedByVeil && bottom - y > bestBottom - bestTop)
            std::tie(bestTop, bestBottom) = std::pair(y, bottom);
        y = bottom;
    }
    if (bestTop < 0 || bestBottom - bestTop < kSmallestFace * scale_)
        return std::nullopt;

    // The face's left edge along its first row; it sits in the middle of the window.
    int left = column;
    while (left > 0 && (isFace(pixel(left - 1, bestTop + 2 * scale_)) || isRule(pixel(left - 1, bestTop + 2 * scale_))))
        --left;
    const int right = picture_.width() - 1 - left;

    QList<std::pair<int, int>> parts;
    int partTop = bestTop;
    for (int y = bestTop; y <= bestBottom + 1; ++y) {
        if (y <= bestBottom && isFace(pixel(column, y)))
            continue;
        if (y - partTop >= kShortestRow * scale_)
            parts.append({partTop, y - 1});
        while (y <= bestBottom && !isFace(pixel(column, y)))
            ++y;
        partTop = y;
    }
    Popup popup;
    popup.face = QRect(QPoint(left / scale_, bestTop / scale_), QPoint(right / scale_, bestBottom / scale_));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const auto [top, bottom] = parts[i];
        const int middle = (top + bottom) / 2 / scale_;
        bool split = false;
        for (int x = kRowSplitFrom * scale_; x <= kRowSplitTo * scale_ && !split; ++x) {
            split = true;
            for (int y = top + scale_; y <= bottom - scale_ && split; ++y)
                split = isRule(pixel(x, y));
        }
        const int width = right - left;
        if (split) {
            popup.buttons.append({(left + width / 4) / scale_, middle});
            popup.buttons.append({(left + 3 * width / 4) / scale_, middle});
        } else {
            popup.buttons.append({kWindowWidth / 2, middle});
        }
    }
    return popup;
}

QString WindowLook::describe() const
{
    QString look = popup_ ? "pop-up " + popup_->describe() : veiled_ ? QString("grey veil") : black_ ? QString("black") : QString("plain");
    QStringList bar;
    if (back_)
        bar << "<";
    if (power_)
        bar << "power";
    if (menu_)
        bar << "menu";
    return bar.isEmpty() ? look : look + ", bar: " + bar.join(' ');
}

} // namespace standalone
