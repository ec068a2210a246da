/*
 * Tests three ways the UI gets its resources: storyboard and nib registries that build controllers
 * and views from registered factories by name, and an asset catalog that reads images and colours
 * from a folder. A storyboard controller is expected to pass through the dependency container's
 * init-completed hook before it is handed back. Names are registered on shared singletons, so the
 * fixture removes them after each test.
 */
#include "di/Container.h"
#include "ui/AssetCatalog.h"
#include "ui/NibRegistry.h"
#include "ui/StoryboardRegistry.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A controller with a field that only the container's init-completed hook fills, so a non-null
// value proves the hook ran.
class ScreenWithModel : public ui::ViewController {
public:
    std::shared_ptr<int> viewModel;
};

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The registries and the default container are process-wide; without these removals a
        // registration would carry into later tests.
        ui::StoryboardRegistry::shared().remove("Blank");
        ui::NibRegistry::shared().remove("Spinner");
        di::Container::defaultContainer().removeAll();
    }
};

TEST_F(ResourcesTest, StoryboardControllerHasBeenThroughTheInitCompletedStep)
{
    auto& container = di::Container::defaultContainer();
    container.registerService<int>([](di::Resolver&) { return std::make_shared<int>(42); });
    // The hook resolves the int service registered above into the new screen, so viewModel should
    // point at 42.
    container.storyboardInitCompleted<ScreenWithModel>([](di::Resolver& resolver, ScreenWithModel& screen) { screen.viewModel = resolver.resolve<int>(); });
    ui::StoryboardRegistry::shared().registerStoryboard("Blank", [] { return std::make_shared<ScreenWithModel>(); });

    const ui::StoryboardReference<ScreenWithModel> blank{"Blank"};
    auto screen = blank.instantiateInitialViewController();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->viewModel, nullptr);
    EXPECT_EQ(*screen->viewModel, 42);

    // A name with no registered factory gives no controller.
    EXPECT_EQ(ui::StoryboardReference<ScreenWithModel>{"Unknown"}.instantiateInitialViewController(), nullptr);
    struct OtherScreen : ui::ViewController {};
    // The "Blank" factory makes a ScreenWithModel, which is not an OtherScreen, so asking for
    // OtherScreen must give null.
    EXPECT_EQ(ui::StoryboardReference<OtherScreen>{"Blank"}.instantiateInitialViewController(), nullptr) << "another class gives none";
}

TEST_F(ResourcesTest, NibGivesItsFirstViewOrNone)
{
    // Nothing is registered as "Spinner" yet, so this must be null.
    EXPECT_EQ(ui::NibRegistry::shared().instantiate("Spinner"), nullptr);
    ui::NibRegistry::shared().registerNib("Spinner", [] { return std::make_shared<ui::View>(ui::Rect{0, 0, 10, 10}); });
    auto view = ui::NibRegistry::shared().instantiate("Spinner");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->frame().width(), 10);
}

TEST_F(ResourcesTest, NamedImagesAndColoursComeFromTheResourceFolder)
{
    // The catalog expects images under Images/<name>.png and colours in Colors.json at its root.
    QTemporaryDir root;
    QDir(root.path()).mkpath("Images");
    QImage icon(6, 4, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(root.path() + "/Images/icon_vehicle.png"));
    QFile colors(root.path() + "/Colors.json");
    ASSERT_TRUE(colors.open(QIODevice::WriteOnly));
    // "Broken" is not a hex code, so it must give no colour.
    colors.write(R"({"TolvaneBg": "#F5F5F5", "Overlay": "#1A1A1A80", "Broken": "blue"})");
    colors.close();

    ui::AssetCatalog catalog(root.path());
    ASSERT_TRUE(catalog.image("icon_vehicle").has_value());
    EXPECT_EQ(catalog.image("icon_vehicle")->size(), (ui::Size{6, 4}));
    EXPECT_FALSE(catalog.image("missing").has_value());
    EXPECT_EQ(catalog.color("TolvaneBg"), ui::Color::rgb255(245, 245, 245));
    EXPECT_EQ(catalog.color("Overlay"), ui::Color::rgb255(26, 26, 26, 128 / 255.0));
    EXPECT_FALSE(catalog.color("Broken").has_value());
}

} // namespace
