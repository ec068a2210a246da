// Renders every registered scene at 1x and 3x, checks that each is a real picture drawn without a
// logged fault, and ends with a contact sheet of the 1x pictures. Writes to TOLVANE_GALLERY_DIR, or
// to the build's screen-gallery folder.

#include "ContactSheet.h"
#include "GalleryScene.h"
#include "GalleryStage.h"

#include "foundation/EnvironmentSetting.h"
#include "support/ScopedEnvironment.h"

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace screen_gallery {
namespace {

// The folder of the pictures instead of the build's screen-gallery folder.
const foundation::EnvironmentSetting<std::optional<std::string>>& folderSetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<std::optional<std::string>>::nonEmptyText("TOLVANE_GALLERY_DIR", "a folder's path");
    return setting;
}

std::string outputFolder()
{
    const std::string folder = folderSetting().value().value_or(TOLVANE_GALLERY_DEFAULT_DIR);
    QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

// The contact sheet's columns, 6 unless set. Fewer columns draw each picture larger.
const foundation::EnvironmentSetting<int>& sheetColumnsSetting()
{
    static const auto setting =
        foundation::EnvironmentSetting<int>::wholeNumber("TOLVANE_GALLERY_SHEET_COLUMNS", 6, 1, 6);
    return setting;
}

std::string sceneName(const GalleryScene& scene) { return scene.storyboard + "-" + scene.state; }

std::string picturePath(const GalleryScene& scene, int scale)
{
    return outputFolder() + "/" + sceneName(scene) + "@" + std::to_string(scale) + "x.png";
}

// Qt's warnings and errors while a scene is drawn: missing images, painter misuse, bad fonts.
std::vector<std::string>& faults()
{
    static std::vector<std::string> messages;
    return messages;
}

void recordFault(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        faults().push_back(message.toStdString());
}

bool isOneColour(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

} // namespace

// Names a failing scene in gtest's output instead of its bytes.
void PrintTo(const GalleryScene& scene, std::ostream* out) { *out << scene.storyboard << "-" << scene.state; }

namespace {

class ScreenGallery : public GalleryStage, public ::testing::WithParamInterface<GalleryScene> {
protected:
    ScreenGallery() { faults().clear(); }
};

TEST_P(ScreenGallery, SceneRendersAsARealPictureWithoutFaults)
{
    const GalleryScene& scene = GetParam();
    const QtMessageHandler previous = qInstallMessageHandler(recordFault);
    ASSERT_TRUE(show(scene.storyboard)) << "no storyboard " << scene.storyboard;
    if (scene.feed)
        scene.feed(*this);
    advance(scene.settleSeconds);
    for (const int scale : {1, 3}) {
        const QImage picture = draw(scale);
        ASSERT_EQ(picture.size(), QSize(390 * scale, 844 * scale));
        EXPECT_FALSE(isOneColour(picture)) << sceneName(scene) << " is empty at " << scale << "x";
        EXPECT_TRUE(picture.save(QString::fromStdString(picturePath(scene, scale))));
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(faults(), std::vector<std::string>{}) << sceneName(scene);
}

INSTANTIATE_TEST_SUITE_P(Registered, ScreenGallery, ::testing::ValuesIn(galleryScenes()),
                         [](const ::testing::TestParamInfo<GalleryScene>& info) {
                             std::string name = info.param.storyboard + "_" + info.param.state;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A storyboard no table writes a scene for is drawn in its initial state, after the written scenes.
TEST(GalleryIndex, AStoryboardWithNoWrittenSceneComesInItsInitialStateAfterTheWrittenOnes)
{
    const std::vector<GalleryScene> scenes =
        withInitialStates({{"Blank", "initial"}, {"Warn", "cause"}, {"Blank", "late"}}, {"Arrival", "Warn", "Blank", "Geofence", "Arrival"});
    std::vector<std::string> names;
    for (const GalleryScene& scene : scenes)
        names.push_back(sceneName(scene));
    EXPECT_EQ(names, (std::vector<std::string>{"Blank-initial", "Warn-cause", "Blank-late", "Arrival-initial", "Geofence-initial"}));
}

TEST(GalleryIndex, TheSheetTakesOneToSixColumnsAndRefusesAnyOtherValue)
{
    const std::pair<std::optional<std::string>, std::variant<int, std::string>> rows[] = {
        {std::nullopt, 6},
        {"1", 1},
        {"6", 6},
        {"7", "TOLVANE_GALLERY_SHEET_COLUMNS: \"7\" is not a whole number from 1 to 6"},
        {"0", "TOLVANE_GALLERY_SHEET_COLUMNS: \"0\" is not a whole number from 1 to 6"},
        {"six", "TOLVANE_GALLERY_SHEET_COLUMNS: \"six\" is not a whole number from 1 to 6"},
        {"", "TOLVANE_GALLERY_SHEET_COLUMNS: \"\" is not a whole number from 1 to 6"},
    };
    for (const auto& [value, read] : rows) {
        testing_support::ScopedEnvironment environment;
        environment.set("TOLVANE_GALLERY_SHEET_COLUMNS", value);
        EXPECT_EQ(sheetColumnsSetting().read(), read) << value.value_or("unset");
    }
}

TEST(GalleryIndex, ThePicturesGoToAnyFolderNamedButAnEmptyNameIsRefused)
{
    const std::pair<std::optional<std::string>, std::optional<std::string>> rows[] = {
        {std::nullopt, std::nullopt},
        {"/tmp/gallery", std::nullopt},
        {"", "TOLVANE_GALLERY_DIR: \"\" is not a folder's path"},
    };
    for (const auto& [value, refusal] : rows) {
        testing_support::ScopedEnvironment environment;
        environment.set("TOLVANE_GALLERY_DIR", value);
        EXPECT_EQ(folderSetting().refusal(), refusal) << value.value_or("unset");
    }
}

// The label drawn unclipped, in the middle of a canvas three times its box: whether no ink falls
// outside the box.
bool drawnWithinItsBox(const SceneLabel& label)
{
    QImage canvas(label.box * 3, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QRect box(QPoint(label.box.width(), label.box.height()), label.box);
    {
        QPainter painter(&canvas);
        painter.setFont(label.font);
        painter.setPen(Qt::black);
        painter.drawText(box, SceneLabel::FLAGS | Qt::TextDontClip, label.text);
    }
    const QRgb white = QColor(Qt::white).rgb();
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (line[x] != white && !box.contains(x, y))
                return false;
    }
    return true;
}

// The sheet cut the longest names at six columns to "nectionCompletionForRegistra".
TEST(ContactSheet, EveryScenesWholeNameFitsBelowItsPictureForAnyColumns)
{
    for (const GalleryScene& scene : galleryScenes())
        for (int columns = 1; columns <= 6; ++columns) {
            const SceneLabel label = sceneLabel(sceneName(scene), columns);
            EXPECT_TRUE(drawnWithinItsBox(label)) << sceneName(scene) << " in " << columns << " columns";
            EXPECT_EQ(QString(label.text).remove(QChar(0x200B)).toStdString(), sceneName(scene));
        }
}

TEST(ContactSheet, ANameThatFitsKeepsTheSheetsTypeSize)
{
    EXPECT_EQ(sceneLabel("Blank-initial", 6).font.pixelSize(), 10);
    EXPECT_EQ(sceneLabel("Blank-initial", 3).font.pixelSize(), 14);
}

// Qt's own run-time folder, so that choosing one is not reported as a fault; and at the end the
// contact sheet of whatever 1x pictures the run wrote, in the table's order. A folder or columns it
// does not take end the run before any scene is drawn, saying why alone.
class GalleryEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("XDG_RUNTIME_DIR", runtimeFolder_.path().toUtf8());
        bool refused = false;
        for (const auto& refusal : {folderSetting().refusal(), sheetColumnsSetting().refusal()})
            if (refusal) {
                std::fprintf(stderr, "%s\n", refusal->c_str());
                refused = true;
            }
        if (refused)
            std::exit(1);
    }

    void TearDown() override
    {
        std::vector<std::pair<std::string, QImage>> pictures;
        for (const GalleryScene& scene : galleryScenes()) {
            QImage picture(QString::fromStdString(picturePath(scene, 1)));
            if (!picture.isNull())
                pictures.emplace_back(sceneName(scene), picture);
        }
        contactSheet(pictures, sheetColumnsSetting().value())
            .save(QString::fromStdString(outputFolder() + "/contact-sheet.png"));
    }

private:
    QTemporaryDir runtimeFolder_;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GalleryEnvironment);

} // namespace
} // namespace screen_gallery
