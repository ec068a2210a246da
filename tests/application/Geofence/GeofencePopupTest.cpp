/*
 * Checks the four geofence pop-ups (warning area, caution area, failed GPS and location
 * permission) in several ways. It covers what each button leads to once the pop-up has gone, and
 * when the run is closed with E003 or the SDK is asked to finish. It also covers how the pop-ups
 * react to the geofence screen being covered or the application entering the background, and how
 * card, scroll view, symbol and message lay out at several screen sizes. Finally it checks their
 * texts and golden images. GeofencePopupTest presents a pop-up straight onto a pushed geofence
 * screen, and buttonOf finds a button by role across the pop-up classes. GeofencePopupLayoutTest
 * builds pop-ups from the storyboard at a chosen screen size and restores the size afterwards.
 */
#include "GeofenceScreenTest.h"

#include "Class/Model/EventStack.h"
#include "Class/UI/Geofence/View/GeofenceStoryboard.h"

#include "platform/ui/GoldenImage.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayerRenderer.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScrollView.h"

#include <algorithm>

namespace geofence_testing {
namespace {

using tolvane::app::CautionAreaViewController;
using tolvane::app::EventCode;
using tolvane::app::EventStack;
using tolvane::app::FailedGPSViewController;
using tolvane::app::GeofenceDialog;
using tolvane::app::GeofencePopupViewController;
using tolvane::app::LocationUsePermitViewController;
using tolvane::app::WarningAreaViewController;

class GeofencePopupTest : public GeofenceScreenTest {
protected:
    // The geofence screen on top with the pop-up of `kind` over it, and no check of its own running.
    void present(GeofenceDialog kind)
    {
        // The geofence screen is the top of the stack after showGeofence. An ASSERT failure here
        // only returns from this helper, leaving geofence unset for the calling test.
        transitionManager->showGeofence();
        geofence = std::dynamic_pointer_cast<tolvane::app::GeofenceViewController>(stack->viewControllers().back());
        ASSERT_TRUE(geofence);
        geofence->checkCompleteFlag = true;
        time.runUntilIdle();
        // showPopup presents `kind`, and one second of virtual time lets the presentation finish.
        geofence->showPopup(kind);
        advance(1);
    }

    // The run counts as closed once E003 appears anywhere on the shared event stack.
    bool closedTheRun() const
    {
        const auto& codes = EventStack::shared().stack();
        return std::find(codes.begin(), codes.end(), EventCode::E003) != codes.end();
    }
};

// Button roles: ok and end exist on every pop-up, while middle exists only on the permission one.
enum class Which { ok, middle, end };

template <class Popup>
ui::Button* okOrEnd(Popup& popup, Which which)
{
    // Any role other than ok, middle included, gives the end button.
    return which == Which::ok ? popup.okButton.get() : popup.endButton.get();
}

// Tries each concrete pop-up class in turn. Only the permission pop-up maps middle to its own
// button; the others give their end button for middle, and any other class gives null.
ui::Button* buttonOf(GeofencePopupViewController& popup, Which which)
{
    if (auto* permit = dynamic_cast<LocationUsePermitViewController*>(&popup))
        return which == Which::middle ? permit->middleButton.get() : okOrEnd(*permit, which);
    if (auto* warning = dynamic_cast<WarningAreaViewController*>(&popup))
        return okOrEnd(*warning, which);
    if (auto* caution = dynamic_cast<CautionAreaViewController*>(&popup))
        return okOrEnd(*caution, which);
    if (auto* failed = dynamic_cast<FailedGPSViewController*>(&popup))
        return okOrEnd(*failed, which);
    return nullptr;
}

TEST_F(GeofencePopupTest, EachButtonDismissesThePopUpAndThenActsOnTheGeofenceScreen)
{
    struct Row {
        GeofenceDialog kind;
        Which button;
        const char* expected;
        bool closesTheRun;
    };
    // Each row gives the pop-up, the button tapped, the screen expected one second later, and
    // whether E003 must be pushed. Going on (ok, or middle for permission) leads to touch
    // pre-confirmation, while end shows the geofence screen without its spinner and closes the
    // run.
    const Row rows[] = {
        {GeofenceDialog::warningArea, Which::ok, "touch pre-confirmation", false},
        {GeofenceDialog::warningArea, Which::end, "geofence without spinner", true},
        {GeofenceDialog::cautionArea, Which::ok, "touch pre-confirmation", false},
        {GeofenceDialog::cautionArea, Which::end, "geofence without spinner", true},
        {GeofenceDialog::failedGPS, Which::ok, "touch pre-confirmation", false},
        {GeofenceDialog::failedGPS, Which::end, "geofence without spinner", true},
        {GeofenceDialog::locationUsePermit, Which::middle, "touch pre-confirmation", false},
        {GeofenceDialog::locationUsePermit, Which::end, "geofence without spinner", true},
    };
    for (const Row& row : rows) {
        // Emptied for each row, so closedTheRun sees only this row's effect.
        EventStack::shared().setStack({});
        present(row.kind);
        EXPECT_TRUE(flag("failed_dialog_flag"));
        auto popup = std::dynamic_pointer_cast<GeofencePopupViewController>(geofence->popupViewController);
        ASSERT_TRUE(popup);
        ui::Button* button = buttonOf(*popup, row.button);
        ASSERT_TRUE(button);
        button->tap();
        advance(1);
        EXPECT_EQ(shown(), row.expected) << static_cast<int>(row.kind);
        EXPECT_EQ(closedTheRun(), row.closesTheRun) << static_cast<int>(row.kind);
        // Back to the root and settled before the next row presents again.
        stack->popToRootViewController(false);
        settle();
    }
    // Checked once, after every row has run.
    EXPECT_TRUE(flag("not_permitted_flag")) << "don't allow remembers the refusal";
}

TEST_F(GeofencePopupTest, ExitingLeavesTheHostAndThenRunsTheExitCycleOnlyWhenEmbedded)
{
    present(GeofenceDialog::failedGPS);
    popup<FailedGPSViewController>()->endButton->tap();
    settle();
    EXPECT_TRUE(closedTheRun());
    EXPECT_TRUE(sdkModel->calls.empty()) << "stand-alone, the screen stays";

    // A host view controller makes the run embedded; with it, Exit leads to requestFinishSdk.
    auto host = std::make_shared<ui::ViewController>();
    tolvane::app::TolvaneIntegrationAppHelper::shared().superViewController = host;
    present(GeofenceDialog::warningArea);
    popup<WarningAreaViewController>()->endButton->tap();
    settle();
    // Cleared so later tests run stand-alone again.
    tolvane::app::TolvaneIntegrationAppHelper::shared().superViewController.reset();
    EXPECT_EQ(sdkModel->calls, std::vector<std::string>{"requestFinishSdk"});
}

TEST_F(GeofencePopupTest, WhenTheSettingsCannotOpenAllowingChecksAgainAtOnce)
{
    // With location use denied, opening the screen shows the permission pop-up.
    authorization->setStatus(AuthorizationStatus::denied);
    open();
    advance(1);
    ASSERT_EQ(shown(), "permission pop-up");
    const auto first = geofence->popupViewController;
    ASSERT_TRUE(geofence->checkCompleteFlag);
    // Open settings counts one settings request. Because nothing opens here, a new check runs at
    // once and presents a fresh permission pop-up.
    popup<LocationUsePermitViewController>()->okButton->tap();
    advance(1);
    EXPECT_EQ(ui::Application::shared().settingsRequestCount(), 1);
    EXPECT_EQ(shown(), "permission pop-up");
    EXPECT_NE(geofence->popupViewController, first) << "a new check presented a new pop-up";

    // Once the status is authorised and the fixture's safeFix answer comes after 0.1 s, Open
    // settings leads on to touch pre-confirmation.
    authorization->setStatus(AuthorizationStatus::authorizedWhenInUse);
    answer(safeFix, 0.1);
    popup<LocationUsePermitViewController>()->okButton->tap();
    advance(1);
    EXPECT_EQ(shown(), "touch pre-confirmation");
}

TEST_F(GeofencePopupTest, ThePopUpGoesWithTheGeofenceScreenAndItsButtonsThenDoNothing)
{
    present(GeofenceDialog::warningArea);
    const auto warning = popup<WarningAreaViewController>();
    // Pushing another screen over the geofence screen takes the pop-up with it. Its buttons, still
    // held here, then neither move the screen nor close the run.
    stack->pushViewController(std::make_shared<ui::ViewController>(), false);
    settle();
    EXPECT_EQ(shown(), "another screen") << "the pop-up went when its screen was covered";
    warning->okButton->tap();
    warning->endButton->tap();
    advance(1);
    EXPECT_EQ(shown(), "another screen");
    EXPECT_FALSE(closedTheRun());
}

TEST_F(GeofencePopupTest, OnlyThePermissionPopUpGoesWhenTheApplicationEntersTheBackground)
{
    // Each row gives the pop-up and the screen expected after backgrounding: only the permission
    // pop-up goes, leaving the plain geofence screen.
    const std::pair<GeofenceDialog, const char*> rows[] = {{GeofenceDialog::warningArea, "warning pop-up"},
                                                           {GeofenceDialog::cautionArea, "caution pop-up"},
                                                           {GeofenceDialog::failedGPS, "GPS pop-up"},
                                                           {GeofenceDialog::locationUsePermit, "geofence without spinner"}};
    for (const auto& [kind, expected] : rows) {
        present(kind);
        // Set again just before backgrounding, so the expectation below reads only what
        // backgrounding did to it.
        geofence->checkCompleteFlag = true;
        enterBackground();
        advance(1);
        EXPECT_EQ(shown(), expected);
        // The flag is cleared only when the permission pop-up was up.
        EXPECT_EQ(geofence->checkCompleteFlag, kind != GeofenceDialog::locationUsePermit);
        // The application state is reset and any pop-up still presented is removed before the next
        // row.
        ui::Application::shared().reset();
        if (auto* presented = stack->presentedViewController())
            presented->dismiss(false);
        stack->popToRootViewController(false);
        settle();
    }
}

// The card and its scroll view on screens of other sizes.
class GeofencePopupLayoutTest : public GeofenceScreenTest {
protected:
    // Restores the size captured in saved_ when the fixture was built.
    ~GeofencePopupLayoutTest() override { ui::ScreenMetrics::shared().setScreenSize(saved_); }

    template <class Popup>
    std::shared_ptr<Popup> laidOut(GeofenceDialog kind, ui::Size screen)
    {
        ui::ScreenMetrics::shared().setScreenSize(screen);
        // Built straight from the storyboard without presenting. The view is loaded before
        // layoutPopup lays it out for the size set just above.
        auto popup = std::dynamic_pointer_cast<Popup>(tolvane::app::GeofenceStoryboard::instantiatePopup(kind));
        popup->view();
        popup->layoutPopup();
        return popup;
    }

private:
    // Read at construction, before any test changes the size.
    ui::Size saved_ = ui::ScreenMetrics::shared().mainBounds().size;
};

TEST_F(GeofencePopupLayoutTest, TheCardAndItsScrollViewScaleWithTheScreenAndTheCardIsCentred)
{
    struct Row {
        ui::Size screen;
        ui::Size card;
        ui::Size scrollView;
    };
    // Widths scale by width/428 and heights by height/926. For example 396×375/428 ≈ 346.96 and
    // 650×667/926 ≈ 468.19 for the card, and 360×375/428 ≈ 315.42 and 350×667/926 ≈ 252.11 for the
    // scroll view.
    const Row rows[] = {
        {{428, 926}, {396, 650}, {360, 350}},
        {{375, 667}, {346.96, 468.19}, {315.42, 252.11}},
    };
    for (const Row& row : rows) {
        auto warning = laidOut<WarningAreaViewController>(GeofenceDialog::warningArea, row.screen);
        auto permit = laidOut<LocationUsePermitViewController>(GeofenceDialog::locationUsePermit, row.screen);
        // The two pop-ups keep card and scroll view in differently named outlets, but both must
        // match the same row.
        for (auto [card, scrollView] : {std::pair{warning->warningAreaPopView, warning->warningAreaScrollView},
                                        std::pair{permit->locssionUsePrermitPopView, permit->locssionUsePrermitScrollView}}) {
            EXPECT_NEAR(card->frame().width(), row.card.width, 0.01) << row.screen.width;
            EXPECT_NEAR(card->frame().height(), row.card.height, 0.01) << row.screen.width;
            EXPECT_NEAR(card->center().x, row.screen.width / 2, 1e-9);
            EXPECT_NEAR(card->center().y, row.screen.height / 2, 1e-9);
            EXPECT_NEAR(scrollView->frame().width(), row.scrollView.width, 0.01);
            EXPECT_NEAR(scrollView->frame().height(), row.scrollView.height, 0.01);
        }
    }
}

TEST_F(GeofencePopupLayoutTest, AMessageTallerThanItsScrollViewScrollsAndAShortOneDoesNot)
{
    // At 926 high the message fits its scroll view.
    auto fits = laidOut<WarningAreaViewController>(GeofenceDialog::warningArea, {428, 926});
    EXPECT_LE(fits->warningAreaScrollView->contentSize().height, fits->warningAreaScrollView->frame().height());
    EXPECT_EQ(fits->warningAreaScrollView->contentSize(), fits->warningAreaLabel->frame().size);

    // At 300 high the scroll view is shorter than the label, so the content is taller than the
    // frame. In both cases the content size equals the label's size.
    auto scrolls = laidOut<WarningAreaViewController>(GeofenceDialog::warningArea, {428, 300});
    EXPECT_GT(scrolls->warningAreaScrollView->contentSize().height, scrolls->warningAreaScrollView->frame().height());
    EXPECT_EQ(scrolls->warningAreaScrollView->contentSize(), scrolls->warningAreaLabel->frame().size);
}

// The views of type `View` under `root`, in drawing order.
template <class View>
std::vector<const View*> descendants(const ui::View& root)
{
    std::vector<const View*> found;
    // Depth first: each subview comes before its own descendants, so front() is the first found in
    // drawing order.
    for (const auto& subview : root.subviews()) {
        if (auto* view = dynamic_cast<const View*>(subview.get()))
            found.push_back(view);
        for (const View* deeper : descendants<View>(*subview))
            found.push_back(deeper);
    }
    return found;
}

TEST_F(GeofencePopupLayoutTest, AShortMessageStandsWithItsSymbolInTheMiddleOfTheSpaceAboveTheButtons)
{
    for (const ui::Size screen : {ui::Size{375, 667}, ui::Size{390, 844}, ui::Size{428, 926}}) {
        for (const GeofenceDialog kind : {GeofenceDialog::warningArea, GeofenceDialog::cautionArea, GeofenceDialog::failedGPS,
                                          GeofenceDialog::locationUsePermit}) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << static_cast<int>(kind));
            auto popup = laidOut<GeofencePopupViewController>(kind, screen);
            // The card is taken as the first subview of the pop-up's view.
            const ui::View& card = *popup->view().subviews().front();
            const auto symbols = descendants<ui::ImageView>(card);
            const auto scrollViews = descendants<ui::ScrollView>(card);
            ASSERT_FALSE(symbols.empty());
            ASSERT_EQ(scrollViews.size(), 1u);
            const auto messages = descendants<ui::Label>(*scrollViews.front());
            ASSERT_FALSE(messages.empty());
            // Starts at the card's bottom and ends as the highest button top in card coordinates.
            double buttonsTop = card.bounds().height();
            for (const ui::Button* button : descendants<ui::Button>(card))
                buttonsTop = std::min(buttonsTop, button->convert(button->bounds(), &card).minY());
            // blankAbove runs from the card top to the first symbol, and blankBelow from the first
            // message label's bottom to the buttons.
            const double blankAbove = symbols.front()->convert(symbols.front()->bounds(), &card).minY();
            const double blankBelow = buttonsTop - messages.front()->convert(messages.front()->bounds(), &card).maxY();
            // Shared alike but for the design's own margins (28 above the symbol, 16 above the buttons).
            EXPECT_NEAR(blankBelow - blankAbove, (16.0 - 28.0) * screen.height / 926, 1.0) << blankAbove << " " << blankBelow;
        }
    }
}

TEST_F(GeofencePopupLayoutTest, EachPopUpShowsItsOwnTextsInItsOwnOutlets)
{
    // A missing outlet reads as "no label" or "no button", so the expectation fails with that
    // value instead of dereferencing null.
    auto text = [](const std::shared_ptr<ui::Label>& label) { return label ? label->text().value_or("") : "no label"; };
    auto title = [](const std::shared_ptr<ui::Button>& button) { return button ? button->currentTitle().value_or("") : "no button"; };
    auto warning = laidOut<WarningAreaViewController>(GeofenceDialog::warningArea, {390, 844});
    EXPECT_EQ(text(warning->warningTitleLabel), "Remote parking may not work here");
    // rfind with position 0 returns 0 only when the text starts with the given words.
    EXPECT_EQ(text(warning->warningAreaLabel).rfind("Your phone is close to a radio transmitter.", 0), 0u);
    EXPECT_EQ(title(warning->okButton), "Continue anyway");
    EXPECT_EQ(title(warning->endButton), "Exit");
    auto caution = laidOut<CautionAreaViewController>(GeofenceDialog::cautionArea, {390, 844});
    EXPECT_EQ(text(caution->cautionTitleLabel), "Radio transmitter nearby");
    EXPECT_EQ(text(caution->cautionAreaLabel).rfind("Your phone is near the edge", 0), 0u);
    EXPECT_EQ(title(caution->okButton), "Continue");
    auto failed = laidOut<FailedGPSViewController>(GeofenceDialog::failedGPS, {390, 844});
    EXPECT_EQ(text(failed->timeoutGPSTitleLabel), "Position not found");
    EXPECT_EQ(text(failed->timeoutGPSLabel).rfind("Your phone could not determine its position", 0), 0u);
    auto permit = laidOut<LocationUsePermitViewController>(GeofenceDialog::locationUsePermit, {390, 844});
    EXPECT_EQ(text(permit->locssionUsePrermitLabel).rfind("Location access is off.", 0), 0u);
    EXPECT_EQ(title(permit->okButton), "Open settings");
    EXPECT_EQ(title(permit->middleButton), "Continue without location");
    EXPECT_EQ(title(permit->endButton), "Exit");
}

class GeofenceGoldenTest : public GeofencePopupTest {
protected:
    // Draws the window at the virtual clock's current time and scale 1.
    QImage picture() const { return ui::LayerRenderer(time.now()).renderView(*window, 1); }
};

TEST_F(GeofenceGoldenTest, TheCheckingScreenAndEachPopUpAtThreeNinetyByEightFortyFour)
{
    // The checking screen is captured 0.25 s after opening, then cleared away before the pop-ups.
    open();
    advance(0.25);
    EXPECT_TRUE(uitest::matchesGolden(picture(), "geofence-checking"));
    stack->popToRootViewController(false);
    settle();

    const std::pair<GeofenceDialog, const char*> rows[] = {{GeofenceDialog::warningArea, "geofence-warning-area"},
                                                           {GeofenceDialog::cautionArea, "geofence-caution-area"},
                                                           {GeofenceDialog::failedGPS, "geofence-failed-gps"},
                                                           {GeofenceDialog::locationUsePermit, "geofence-location-permission"}};
    for (const auto& [kind, name] : rows) {
        present(kind);
        EXPECT_TRUE(uitest::matchesGolden(picture(), name));
        // Whatever is presented is dismissed and the stack returns to its root, so each pop-up is
        // drawn alone.
        if (auto* presented = stack->presentedViewController())
            presented->dismiss(false);
        stack->popToRootViewController(false);
        settle();
    }
}

} // namespace
} // namespace geofence_testing
