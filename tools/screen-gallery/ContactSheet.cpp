/*
 * Lays out named screen pictures in a grid on a sheet of fixed width, and picks for each name a
 * wrapping label in the largest font size that fits below its picture. contactSheet calls
 * sceneLabel for every picture; sceneLabel breaks camel-case names with zero-width spaces and
 * lowers the pixel size until fits passes. The cell width comes from dividing the sheet width by
 * the column count, which both functions first clamp to at least 1, and the picture and label
 * sizes follow from it.
 */
#include "ContactSheet.h"

#include "ui/GuiRuntime.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

namespace screen_gallery {

namespace {

constexpr int SHEET_WIDTH = 900;
constexpr int PICTURE_GAP = 20;
constexpr int LABEL_HEIGHT = 36;
constexpr int MARGIN = 10;
// Below this a name is no longer read, fitting or not.
constexpr int SMALLEST_LABEL_PIXELS = 7;
// The phone's screen, whose shape every picture has.
constexpr double SCREEN_HEIGHT_PER_WIDTH = 844.0 / 390.0;
// Where a line may break without a mark: between the words of a camel-case name.
constexpr QChar ZERO_WIDTH_SPACE(0x200B);

int cellWidth(int columns)
{
    // Integer division, for example 900 / 6 = 150 and 900 / 7 = 128; callers clamp columns to at
    // least 1 first.
    return SHEET_WIDTH / columns;
}

// "ConnectionCompletionForRegistration" breaks as "Connection", "Completion", "For", "Registration".
QString breakableName(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    QString breakable;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A break is added only where a lowercase letter is followed by an uppercase one, so runs
        // of capitals and digits stay whole.
        if (i > 0 && text[i].isUpper() && text[i - 1].isLower())
            breakable += ZERO_WIDTH_SPACE;
        breakable += text[i];
    }
    return breakable;
}

bool fits(const SceneLabel& label)
{
    const QRect needed = QFontMetrics(label.font).boundingRect(QRect(QPoint(), label.box), SceneLabel::FLAGS, label.text);
    return needed.width() <= label.box.width() && needed.height() <= label.box.height();
}

} // namespace

SceneLabel sceneLabel(const std::string& name, int columns)
{
    // Measuring needs Qt's fonts, which no scene may have set up when only the sheet is drawn.
    ui::GuiRuntime::ensure();
    columns = std::max(1, columns);
    SceneLabel label{.text = breakableName(name), .font = QFont(QStringLiteral("DejaVu Sans")),
                     .box = QSize(cellWidth(columns) - 4, LABEL_HEIGHT)};
    // The search starts at 10 pixels for six or more columns and at 14 otherwise, going down one
    // pixel at a time; if no size fits, the font is left at 7.
    for (int pixels = columns >= 6 ? 10 : 14; pixels >= SMALLEST_LABEL_PIXELS; --pixels) {
        label.font.setPixelSize(pixels);
        if (fits(label))
            break;
    }
    return label;
}

QImage contactSheet(const std::vector<std::pair<std::string, QImage>>& labelledPictures, int columns)
{
    columns = std::max(1, columns);
    const int cell = cellWidth(columns);
    const int pictureWidth = cell - PICTURE_GAP;
    // At six columns the cell is 150, the picture 130 wide and 281 high (130 · 844 / 390,
    // truncated), and the cell 329 high.
    const int pictureHeight = static_cast<int>(pictureWidth * SCREEN_HEIGHT_PER_WIDTH);
    const int cellHeight = pictureHeight + LABEL_HEIGHT + 12;
    const int count = static_cast<int>(labelledPictures.size());
    // Ceiling of count / columns; with no pictures the sheet still gets one empty row.
    const int rows = (count + columns - 1) / columns;
    QImage sheet(MARGIN * 2 + columns * cell, MARGIN * 2 + std::max(1, rows) * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor("#DDE1E8"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < count; ++i) {
        const auto& [name, picture] = labelledPictures[static_cast<size_t>(i)];
        const int x = MARGIN + (i % columns) * cell + PICTURE_GAP / 2;
        const int y = MARGIN + (i / columns) * cellHeight;
        const QRect frame(x, y, pictureWidth, pictureHeight);
        painter.drawImage(frame, picture);
        painter.setPen(QColor("#8A94A6"));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        const SceneLabel label = sceneLabel(name, columns);
        painter.setPen(QColor("#1E2A3A"));
        painter.setFont(label.font);
        painter.drawText(QRect(QPoint(x - PICTURE_GAP / 2 + 2, y + pictureHeight + 4), label.box), SceneLabel::FLAGS, label.text);
    }
    return sheet;
}

} // namespace screen_gallery
