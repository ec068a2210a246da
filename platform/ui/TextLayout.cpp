/*
 * Breaks a UTF-8 string into lines that fit a width using Qt's text layout, and records each
 * line's text and measured width for later drawing into a rectangle. The constructor does all the
 * breaking and measuring once. size and draw only read the stored lines. shared hands out layouts
 * from a small per-thread cache, so a text already laid out is not laid out again. A line limit
 * turns the last allowed line into an ellipsized summary of all the text that remains.
 */
#include "ui/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ui {

TextLayout::TextLayout(const std::string& text, const Font& font, double maxWidth, int numberOfLines)
    : text_(text), font_(font), maxWidth_(maxWidth), numberOfLines_(numberOfLines), lineHeight_(font.lineHeight())
{
    if (text.empty())
        return;
    const QFont qfont = font.qfont();
    const QFontMetricsF metrics(qfont);
    // An infinite width becomes a very wide line, so wrapping in effect happens only at newlines.
    // Widths below 1 are raised to 1.
    const double wrapWidth = std::isfinite(maxWidth) ? std::max(maxWidth, 1.0) : 1e9;
    const QString whole = QString::fromStdString(text);
    int paragraphStart = 0;
    // Each newline starts a paragraph that is laid out separately. paragraphStart tracks that
    // paragraph's offset in the whole text.
    const QStringList paragraphs = whole.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, qfont);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            const QString piece = paragraph.mid(line.textStart(), line.textLength());
            // With numberOfLines 3, the line laid out when two are already stored is the last one
            // allowed. Zero or less means no limit.
            const bool lastAllowed = numberOfLines > 0 && static_cast<int>(lines_.size()) == numberOfLines - 1;
            // More text follows when this line ends before its paragraph does, or when another
            // paragraph comes after it.
            const bool moreFollows = line.textStart() + line.textLength() < paragraph.size() ||
                                     paragraphStart + static_cast<int>(paragraph.size()) < whole.size();
            if (lastAllowed && moreFollows) {
                // The rest of the text on one line, cut with an ellipsis where it overflows.
                const QString rest = whole.mid(paragraphStart + line.textStart()).simplified();
                // With a finite width, Qt cuts the rest to fit. With an infinite width, only this
                // line's own text is kept, and an ellipsis is appended to it.
                const QString shown = std::isfinite(maxWidth) ? metrics.elidedText(rest, Qt::ElideRight, wrapWidth)
                                                              : piece.trimmed() + QChar(0x2026);
                lines_.push_back({shown, metrics.horizontalAdvance(shown)});
                layout.endLayout();
                return;
            }
            // A line ending in a space is trimmed, so the measured width leaves out the whitespace
            // at the break.
            const QString trimmed = piece.endsWith(QLatin1Char(' ')) ? piece.trimmed() : piece;
            lines_.push_back({trimmed, metrics.horizontalAdvance(trimmed)});
        }
        layout.endLayout();
        // The +1 counts the newline that split removed.
        paragraphStart += static_cast<int>(paragraph.size()) + 1;
    }
}

std::shared_ptr<const TextLayout> TextLayout::shared(const std::string& text, const Font& font, double maxWidth, int numberOfLines)
{
    // A list shows the same few texts on many rows, and a screen opened again shows its texts
    // again; breaking and measuring a text costs far more than looking through the latest layouts.
    constexpr std::size_t kept = 64;
    // The cache is per thread, so it needs no lock. Each thread keeps up to 64 layouts and finds a
    // match by a linear scan.
    thread_local std::vector<std::shared_ptr<const TextLayout>> latest;
    thread_local std::size_t oldest = 0;
    for (const auto& layout : latest)
        if (layout->isFor(text, font, maxWidth, numberOfLines))
            return layout;
    auto layout = std::make_shared<const TextLayout>(text, font, maxWidth, numberOfLines);
    // Layouts are appended until 64 are stored. After that, oldest walks the slots in order: the
    // 65th layout replaces slot 0 and the 66th replaces slot 1.
    if (latest.size() < kept) {
        latest.push_back(layout);
    } else {
        latest[oldest] = layout;
        oldest = (oldest + 1) % kept;
    }
    return layout;
}

Size TextLayout::size() const
{
    double width = 0;
    for (const auto& line : lines_)
        width = std::max(width, line.width);
    // For lines of widths 10.2 and 30.4 with a line height of 14, the size is 31 by 28.
    return {std::ceil(width), std::ceil(lineHeight_ * static_cast<double>(lines_.size()))};
}

void TextLayout::draw(QPainter& painter, const Rect& rect, TextAlignment alignment) const
{
    if (lines_.empty())
        return;
    painter.setFont(font_.qfont());
    const QFontMetricsF metrics(painter.font());
    const double textHeight = lineHeight_ * static_cast<double>(lines_.size());
    // The block of lines is centered vertically in rect, and adding the ascent moves y down to the
    // first baseline.
    double y = rect.y() + (rect.height() - textHeight) * 0.5 + metrics.ascent();
    for (const auto& line : lines_) {
        double x = rect.x();
        // Left alignment, and any other value, keeps x at the rect's left edge.
        if (alignment == TextAlignment::center)
            x += (rect.width() - line.width) * 0.5;
        else if (alignment == TextAlignment::right)
            x += rect.width() - line.width;
        painter.drawText(QPointF(x, y), line.text);
        y += lineHeight_;
    }
}

} // namespace ui
