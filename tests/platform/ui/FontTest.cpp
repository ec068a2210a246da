/*
 * Checks that `ui::Font::systemFont` turns each FontWeight into a QFont that draws the same pixels
 * as that font with Qt's numeric weight set directly. It also checks that two weights drawn with
 * one face give equal fonts. Drawing is compared through `drawn`, which renders one string of
 * Latin letters, digits and CJK characters into the same image each time.
 */
#include "ui/Font.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A white 240 by 40 image with the text at a fixed point, so two results are equal only if the
// glyphs match pixel for pixel.
QImage drawn(const QFont& font)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(4, 28), QStringLiteral("Tolvane 0123 操作履歴"));
    painter.end();
    return image;
}

TEST(FontTest, EveryWeightDrawsWhatQtDrawsForTheWeightAsked)
{
    const struct {
        ui::FontWeight weight;
        int asked;
    } cases[] = {
        {ui::FontWeight::ultraLight, 200}, {ui::FontWeight::thin, 100},     {ui::FontWeight::light, 300},
        {ui::FontWeight::regular, 400},    {ui::FontWeight::medium, 500},   {ui::FontWeight::semibold, 600},
        {ui::FontWeight::bold, 700},       {ui::FontWeight::heavy, 800},    {ui::FontWeight::black, 900},
    };
    // Each weight is tried at a small and a large size.
    for (const auto& [weight, asked] : cases) {
        for (double size : {11.0, 18.0}) {
            const QFont font = ui::Font::systemFont(size, weight).qfont();
            QFont askedFont = font;
            // `askedFont` copies everything but the weight, so any difference in the drawing comes
            // from the weight alone.
            askedFont.setWeight(static_cast<QFont::Weight>(asked));
            EXPECT_EQ(drawn(font), drawn(askedFont)) << "weight " << asked << " at " << size;
        }
    }
}

TEST(FontTest, WeightsTheTypefaceDrawsWithOneFaceShareOneFont)
{
    // The installed sans typeface has no medium face: medium text is drawn with the regular one.
    EXPECT_EQ(ui::Font::systemFont(11, ui::FontWeight::medium).qfont(), ui::Font::systemFont(11, ui::FontWeight::regular).qfont());
    // Bold must resolve to a face other than regular's, which keeps the equality above from being
    // trivially true.
    EXPECT_NE(ui::Font::systemFont(11, ui::FontWeight::bold).qfont(), ui::Font::systemFont(11, ui::FontWeight::regular).qfont());
}

} // namespace
