/*
 * Lays out and labels a geofence pop-up built from its storyboard scene, and closes it on the
 * user's choice. Each layout pass sets the texts for the current languages, sizes the card and the
 * scroll view by the design scale, centres the card on the screen, and fits the message inside the
 * scroll view. Continue and exit first look up the geofence screen on top of the presenting
 * navigation stack. They dismiss the pop-up, and only then call that screen.
 */
#include "Class/UI/Geofence/View/GeofencePopupViewController.h"

#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Geofence/View/GeofenceStoryboard.h"
#include "Class/UI/Geofence/View/GeofenceViewController.h"

#include "foundation/FatalError.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScrollView.h"

#include <algorithm>

namespace tolvane::app {

void GeofencePopupViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    setView(GeofenceStoryboard::popupScene(*this));
}

void GeofencePopupViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    // The pop-up stays in the light style whatever the system setting is.
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
}

void GeofencePopupViewController::viewDidLayoutSubviews()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLayoutSubviews();
    layoutPopup();
}

unsigned GeofencePopupViewController::supportedInterfaceOrientations() const
{
    loopChecker_.check(typeid(*this));
    return ui::InterfaceOrientationMask::portrait;
}

void GeofencePopupViewController::setTexts()
{
    loopChecker_.check(typeid(*this));
    const Outlets outlet = outlets();
    const Texts text = texts();
    const std::vector<std::string> languages = textLanguages();
    // When an outlet or its text is missing, that element keeps what the scene gave it.
    if (outlet.title && text.title)
        outlet.title->setText(text.title(languages));
    if (outlet.message && text.message)
        outlet.message->setText(text.message(languages));
    // The three buttons are treated the same way; a null button or an empty Text is skipped.
    const std::pair<ui::Button*, Text> buttons[] = {
        {outlet.okButton, text.okButton}, {outlet.middleButton, text.middleButton}, {outlet.endButton, text.endButton}};
    for (const auto& [button, title] : buttons)
        if (button && title)
            button->setTitle(title(languages), button->state());
}

void GeofencePopupViewController::layoutPopup()
{
    loopChecker_.check(typeid(*this));
    // Texts are set before measuring, so sizeToFit works on the final message.
    setTexts();
    const Outlets outlet = outlets();
    if (!outlet.card || !outlet.scrollView || !outlet.message)
        foundation::fatalError("a geofence pop-up needs its card, scroll view and message outlets");
    const double W = DesignScale::horizontal();
    const double H = DesignScale::vertical();
    ui::View& card = *outlet.card;
    // Only the card's size changes here; setCenter then moves it.
    card.setFrame({card.frame().origin, {W * cardWidth, H * cardHeight}});
    const ui::Rect screen = ui::ScreenMetrics::shared().mainBounds();
    // The card is centred on the main screen bounds; a 390 x 844 screen gives a centre of (195,
    // 422).
    card.setCenter({screen.width() / 2, screen.height() / 2});
    ui::ScrollView& scrollView = *outlet.scrollView;
    scrollView.setFrame({scrollView.frame().origin, {W * scrollViewWidth, H * scrollViewHeight}});
    ui::Label& message = *outlet.message;
    // The width is pinned to the scroll view and the height starts at 0. sizeToFit then grows the
    // height to fit the text, and the content size follows, so a long message scrolls.
    message.setFrame({message.frame().origin, {scrollView.frame().width(), 0}});
    message.sizeToFit();
    scrollView.setContentSize(message.frame().size);
    // A message shorter than its scroll view leaves room: the symbol, title and message stand in
    // the middle of the space above the buttons, not over an empty block.
    if (contentColumn) {
        // A scroll view 300 high with a message 180 high leaves 120 spare, so the column moves
        // down 60. A message taller than the view gives 0.
        const double spare = std::max(0.0, scrollView.frame().height() - message.frame().height());
        contentColumn->setFrame({0, spare / 2, card.frame().width(), card.frame().height()});
    }
}

void GeofencePopupViewController::tapContinueBtn()
{
    loopChecker_.check(typeid(*this));
    dismissGeofencePopup([](GeofenceViewController& geofence) { geofence.continueToNextScreen(); });
}

void GeofencePopupViewController::tapExitBtn()
{
    loopChecker_.check(typeid(*this));
    dismissGeofencePopup([](GeofenceViewController& geofence) { geofence.viewModel->closeHistoryAndDismiss(); });
}

std::shared_ptr<GeofenceViewController> GeofencePopupViewController::presentingGeofence() const
{
    // This works only when a navigation controller is presenting with the geofence screen on top.
    // Otherwise the result is null and the tap does nothing.
    auto* stack = dynamic_cast<ui::NavigationController*>(presentingViewController());
    if (!stack || stack->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<GeofenceViewController>(stack->viewControllers().back());
}

void GeofencePopupViewController::dismissGeofencePopup(std::function<void(GeofenceViewController&)> then)
{
    loopChecker_.check(typeid(*this));
    auto geofence = presentingGeofence();
    if (!geofence)
        return;
    // The geofence screen is captured by shared_ptr, so it is still there when the completion runs
    // after the pop-up has closed.
    dismiss(true, [geofence, then = std::move(then)] { then(*geofence); });
}

} // namespace tolvane::app
