/*
 * Draws one string; each setter stores a field and asks for a redraw. Measuring and drawing both
 * go through layout, which reuses the last TextLayout when it matches. Before drawing, fittedFont
 * tries smaller sizes until fits says the text fits the bounds.
 */
#include "ui/Label.h"

#include "ui/GraphicsContext.h"
#include "ui/TextLayout.h"

#include <cmath>

namespace ui {

Label::Label(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

Label::~Label() = default;

void Label::setText(std::optional<std::string> text)
{
    // Setting the same text again, none included, requests no redraw.
    if (text == text_)
        return;
    text_ = std::move(text);
    setNeedsDisplay();
}

void Label::setFont(const Font& font)
{
    font_ = font;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    numberOfLines_ = lines;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor)
{
    minimumScaleFactor_ = factor;
    setNeedsDisplay();
}

double Label::wrapWidth(double width) const
{
    // A one-line label never wraps, so it is laid out at unlimited width whatever its bounds.
    return numberOfLines_ == 1 ? TextLayout::unlimitedWidth : width;
}

bool Label::fits(const Font& font) const
{
    const Size available = bounds().size;
    const TextLayout layout(text_.value_or(""), font, wrapWidth(available.width), numberOfLines_);
    if (numberOfLines_ == 1)
        return layout.size().width <= available.width;
    // With a line limit, the text counts as cut when an unlimited layout takes more lines than the
    // limited one keeps.
    const bool cut = numberOfLines_ > 0 && TextLayout(text_.value_or(""), font, available.width, 0).lines().size() > layout.lines().size();
    return !cut && layout.size().height <= available.height;
}

Font Label::fittedFont() const
{
    if (!adjustsFontSize_ || !text_ || text_->empty() || fits(font_))
        return font_;
    // Example: 17 pt with factor 0.5 gives a smallest size of 8, so sizes 16 down to 9 are tried,
    // and 8 is used if none fits; a factor of 0 gives 1 pt.
    const double smallest = std::max(1.0, std::floor(font_.pointSize() * minimumScaleFactor_));
    for (double size = std::ceil(font_.pointSize()) - 1; size > smallest; --size)
        if (fits(font_.withSize(size)))
            return font_.withSize(size);
    return font_.withSize(smallest);
}

const TextLayout& Label::layout(const Font& font, double maxWidth) const
{
    // Precondition: text_ holds a value; sizeThatFits and draw both check this first.
    const std::string& text = *text_;
    if (!layout_ || !layout_->isFor(text, font, maxWidth, numberOfLines_))
        layout_ = TextLayout::shared(text, font, maxWidth, numberOfLines_);
    return *layout_;
}

Size Label::sizeThatFits(const Size& size) const
{
    if (!text_ || text_->empty())
        return {0, 0};
    // A width of 0 or less means no width limit.
    return layout(font_, wrapWidth(size.width > 0 ? size.width : TextLayout::unlimitedWidth)).size();
}

void Label::draw(GraphicsContext& context, const Rect& rect) const
{
    if (!text_ || text_->empty())
        return;
    // Disabled text is drawn at 35% of its colour's alpha.
    const Color color = enabled_ ? textColor_ : textColor_.withAlpha(textColor_.alpha * 0.35);
    const TextAlignment alignment = alignment_ == TextAlignment::natural || alignment_ == TextAlignment::justified ? TextAlignment::left : alignment_;
    context.drawText(layout(fittedFont(), rect.width()), rect, color, alignment);
}

} // namespace ui
