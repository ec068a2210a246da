#include "ui/Font.h"

#include "ui/GuiRuntime.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace ui {
namespace {

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::ultraLight: return QFont::ExtraLight;
    case FontWeight::thin: return QFont::Thin;
    case FontWeight::light: return QFont::Light;
    case FontWeight::regular: return QFont::Normal;
    case FontWeight::medium: return QFont::Medium;
    case FontWeight::semibold: return QFont::DemiBold;
    case FontWeight::bold: return QFont::Bold;
    case FontWeight::heavy: return QFont::ExtraBold;
    case FontWeight::black: return QFont::Black;
    }
    return QFont::Normal;
}

// Chinese texts take their glyphs from the one CJK font the install script brings.
const QStringList& families()
{
    static const QStringList list{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
    return list;
}

std::vector<int> uprightFaceWeights(const QString& family)
{
    std::vector<int> weights;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        if (face.style() == QFont::StyleNormal)
            weights.push_back(face.weight());
    }
    return weights;
}

// The weight of the face nearest to `weight`, where it is nearer than any other by more than the
// steps of ten in which Qt compares weights.
std::optional<int> plainlyNearest(std::vector<int> faceWeights, int weight)
{
    std::ranges::sort(faceWeights);
    faceWeights.erase(std::ranges::unique(faceWeights).begin(), faceWeights.end());
    const auto distance = [weight](int face) { return std::abs(face - weight); };
    std::ranges::sort(faceWeights, {}, distance);
    if (faceWeights.empty() || (faceWeights.size() > 1 && distance(faceWeights[1]) - distance(faceWeights[0]) <= 10))
        return std::nullopt;
    return faceWeights.front();
}

// Qt draws a weight a typeface has no face for with its nearest face, yet sets up a font engine for
// every weight asked, each with a costly fontconfig match. A weight below bold is asked as that of
// the face it is drawn with wherever every family of the list draws the two alike, so texts drawn
// alike share one engine. From bold up Qt may thicken a lighter face, so those stay as asked.
int drawnWeight(FontWeight weight)
{
    constexpr std::size_t weightCount = static_cast<std::size_t>(FontWeight::black) + 1;
    static const std::array<int, weightCount> drawn = [] {
        std::vector<std::vector<int>> faces;
        for (const QString& family : families())
            faces.push_back(uprightFaceWeights(family));
        std::array<int, weightCount> table{};
        for (std::size_t index = 0; index < weightCount; ++index) {
            const int asked = qtWeight(static_cast<FontWeight>(index));
            const std::optional<int> face = plainlyNearest(faces.front(), asked);
            const bool drawnAlike = face && asked < QFont::Bold && *face < QFont::Bold &&
                                    std::ranges::all_of(faces, [&](const std::vector<int>& weights) {
                                        const std::optional<int> nearest = plainlyNearest(weights, asked);
                                        return nearest && nearest == plainlyNearest(weights, *face);
                                    });
            table[index] = drawnAlike ? *face : asked;
        }
        return table;
    }();
    return drawn[static_cast<std::size_t>(weight)];
}

} // namespace

Font Font::systemFont(double pointSize, FontWeight weight)
{
    return {pointSize, weight};
}

QFont Font::qfont() const
{
    GuiRuntime::ensure();
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize_))));
    font.setWeight(static_cast<QFont::Weight>(drawnWeight(weight_)));
    font.setUnderline(underlined_);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

double Font::lineHeight() const
{
    return QFontMetricsF(qfont()).height();
}

double Font::widthOf(const std::string& text) const
{
    return QFontMetricsF(qfont()).horizontalAdvance(QString::fromStdString(text));
}

} // namespace ui
