/*
 * Builds the operating screen's whole view tree in code and stores every piece in the controller's
 * outlets. `registerNibs` registers the nibs of the slider, ring, sonar and drive-progress
 * subviews. `build` runs once, from the controller's `loadView`, on its root view. Buttons and
 * hint balloons start hidden, and the controller shows, hides or enables them later as view-model
 * actions arrive. Every tap is routed to a controller member through `action`, which wraps it with
 * `foundation::whileAlive` instead of capturing the controller by reference in a plain lambda.
 */
#include "Class/UI/Operating/View/OperatingScene.h"

#include "Class/UI/Base/View/ScenePalette.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Operating/View/BalloonView.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressNib.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressView.h"
#include "Class/UI/Operating/View/OperatingViewController.h"
#include "Class/UI/Operating/View/Ring/RingControlNib.h"
#include "Class/UI/Operating/View/Ring/RingControlView.h"
#include "Class/UI/Operating/View/Slider/SliderControlNib.h"
#include "Class/UI/Operating/View/Slider/SliderControlView.h"
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionNib.h"
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionView.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/ScreenMetrics.h"

#include "R.h"

namespace tolvane::app {
namespace {

// Used for the title label and as the tint of every hint balloon.
const ui::Color darkText = ui::Color::rgb255(0x1E, 0x2A, 0x3A);

// Where the drive progress view stands in front of the car and behind it.
constexpr double driveProgressForwardTop = 96;
constexpr double driveProgressBackwardTop = 236;

// Builds a centred label with the system font. `lines` caps the line count, for example 2 for the
// title and 1 for the direction label. Hint labels pass an empty frame because `hint` sizes them.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, ui::FontWeight weight, const ui::Color& color, int lines)
{
    auto view = std::make_shared<ui::Label>(frame);
    view->setFont(ui::Font::systemFont(size, weight));
    view->setTextColor(color);
    view->setTextAlignment(ui::TextAlignment::center);
    view->setNumberOfLines(lines);
    return view;
}

// With `std::nullopt` the button gets no normal-state image. The end-halfway and interrupt buttons
// get theirs in the controller's `viewDidLayoutSubviews`.
std::shared_ptr<ui::Button> imageButton(const ui::Rect& frame, std::optional<ui::Image> image, std::function<void()> action)
{
    auto button = std::make_shared<ui::Button>(frame);
    button->setImage(std::move(image), ui::ControlState::normal);
    // The action is moved into the target, and the control passed back by the event is ignored.
    button->addTarget(ui::ControlEvent::touchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return button;
}

// A hint balloon over a button, with its text and a close button.
std::shared_ptr<BalloonView> hint(const ui::Rect& frame, int tailSide, const std::shared_ptr<ui::Label>& text, std::function<void()> close)
{
    auto balloon = std::make_shared<BalloonView>(frame);
    balloon->setOrientation(tailSide);
    balloon->setCornerRadiusRatio(0.4);
    balloon->setPaddingRatio(0.08);
    balloon->setTintColor(darkText);
    balloon->setAdjustSubviews(false);
    // Leaves room for the close button on the right and for the tail at the bottom. For a 230×72
    // balloon the text gets x 12, y 6, width 182 and height 72 − 12 − 14.4 = 45.6, so it ends at x
    // 194, where the close button begins.
    text->setFrame({12, 6, frame.width() - 48, frame.height() - 12 - frame.height() * 0.2});
    balloon->addSubview(text);
    // A 32-point square four points in from the top right corner: at x 194 for a 230-wide balloon.
    auto closeButton = std::make_shared<ui::Button>(ui::Rect{frame.width() - 36, 4, 32, 32});
    closeButton->setTitle("×", ui::ControlState::normal);
    closeButton->setTitleColor(ui::Color::white(1), ui::ControlState::normal);
    closeButton->addTarget(ui::ControlEvent::touchUpInside, [close = std::move(close)](ui::Control&) { close(); });
    balloon->addSubview(closeButton);
    // Starts hidden; nothing here shows it.
    balloon->setHidden(true);
    return balloon;
}

// Binds a parameterless controller member so buttons can hold it as a plain `std::function`.
template <class Controller>
std::function<void()> action(Controller& controller, void (Controller::*member)())
{
    return foundation::whileAlive(&controller, member);
}

} // namespace

// Must run before any nib-backed control is built. `RingControlView::setup` instantiates
// `RingControlNib` by name from the shared `NibRegistry`, and it gives up if that name yields no
// ring nib.
void OperatingScene::registerNibs()
{
    SliderControlNib::registerNib();
    RingControlNib::registerNib();
    ClearSonerDetectionNib::registerNib();
    DriveProgressNib::registerNib();
}

void OperatingScene::build(OperatingViewController& controller)
{
    using Controller = OperatingViewController;
    auto& root = controller.view();
    auto& out = controller.outlets;
    // Read once and reused for every localized string set during the build.
    const auto languages = textLanguages();
    root.setBackgroundColor(ui::Color::rgb255(0xF2, 0xF4, 0xF8));

    // Under everything: the hold control fills the window from its origin, which its touch filters
    // take for window coordinates. The screen moves it up by the bar's height when it lays out.
    const ui::Rect screen = ui::ScreenMetrics::shared().mainBounds();
    // The initial y is only a starting value: `viewDidLayoutSubviews` replaces this frame with one
    // pinned to the window origin. The area stays hidden until `viewDidLoad` shows it.
    out.controlArea = std::make_shared<ui::View>(ui::Rect{0, -91, screen.width(), screen.height()});
    out.controlArea->setHidden(true);
    // The slider fills the whole area. The ring is a 260-point square centred horizontally at y
    // 520; on a screen 390 wide its x is (390 − 260) / 2 = 65.
    if (controller.holdControl == Controller::HoldControl::slider)
        out.controlArea->addSubview(std::make_shared<SliderControlView>(ui::Rect{{}, screen.size}));
    else
        out.controlArea->addSubview(RingControlView::make({(screen.width() - 260) / 2, 520, 260, 260}));
    root.addSubview(out.controlArea);

    // Both labels are 342 wide starting at x 24. The title wraps to two lines; the direction label
    // takes the accent colour.
    out.titleLabel = label({24, 8, 342, 40}, 14, ui::FontWeight::regular, darkText, 2);
    out.frontBackLabel = label({24, 50, 342, 24}, 20, ui::FontWeight::semibold, ScenePalette::accent(), 1);
    root.addSubview(out.titleLabel);
    root.addSubview(out.frontBackLabel);

    out.clearSonerDetectionView = std::make_shared<ClearSonerDetectionView>(ui::Rect{105, 86, 180, 280});
    root.addSubview(out.clearSonerDetectionView);
    // Starts at the forward top. The two constraints below carry the forward and backward tops as
    // their constants. `placeDriveProgressView` later moves the view to the constant of whichever
    // constraint has the higher priority.
    out.driveProgressView = std::make_shared<DriveProgressView>(ui::Rect{276, driveProgressForwardTop, 110, 112});
    root.addSubview(out.driveProgressView);
    // Forward starts with high priority, so a fresh screen places the view for driving forward.
    out.driveProgressViewAlignConstraintOnDriveForward =
        std::make_shared<ui::LayoutConstraint>(driveProgressForwardTop, ui::LayoutConstraint::defaultHigh);
    out.driveProgressViewAlignConstraintOnDriveBackward =
        std::make_shared<ui::LayoutConstraint>(driveProgressBackwardTop, ui::LayoutConstraint::defaultLow);

    // One action shared by both direction buttons, which sit on the same frame. Which one is
    // visible and enabled comes from the view model's set-state actions.
    const auto changeDirection = action(controller, &Controller::didTouchDirectionChange);
    out.directionChangeForwardButton = imageButton({20, 150, 64, 64}, R::image::controlling_direction_forward(), changeDirection);
    out.directionChangeBackwardButton = imageButton({20, 150, 64, 64}, R::image::controlling_direction_backward(), changeDirection);
    // The buttons stack down the left edge 72 points apart (150, 222, 294), each 64 points square.
    out.endHalfwayButton = imageButton({20, 222, 64, 64}, std::nullopt, action(controller, &Controller::didTouchEndHalfway));
    out.interruptButton = imageButton({20, 294, 64, 64}, std::nullopt, action(controller, &Controller::didTouchInterrupt));
    // All four start hidden. `viewDidLoad` hides the end-halfway and interrupt buttons again, and
    // the `apply` handler keeps them hidden.
    for (const auto& button : {out.directionChangeForwardButton, out.directionChangeBackwardButton, out.endHalfwayButton, out.interruptButton}) {
        button->setHidden(true);
        root.addSubview(button);
    }

    // The three hint labels share one style: 13-point medium white text on two lines.
    out.powerOffButtonHintLabel = label({}, 13, ui::FontWeight::medium, ui::Color::white(1), 2);
    out.powerOffButtonHintLabel->setText(R::string::localizable::Parking_PowerOffButtonHint(languages));
    out.interruptButtonHintLabel = label({}, 13, ui::FontWeight::medium, ui::Color::white(1), 2);
    out.interruptButtonHintLabel->setText(R::string::localizable::Parking_InterruptButtonHint(languages));
    out.endHalfwayButtonHintLabel = label({}, 13, ui::FontWeight::medium, ui::Color::white(1), 2);
    out.endHalfwayButtonHintLabel->setText(R::string::localizable::Parking_EndHalfwayButtonHint(languages));
    // The end-halfway and interrupt balloons start at x 92, just right of the 84-point button
    // column. Each sits four points above its button's y (218 against 222, 290 against 294).
    // `tailSide` is passed to `setOrientation` as given.
    out.powerOffButtonHintView = hint({150, 0, 230, 72}, 0, out.powerOffButtonHintLabel, action(controller, &Controller::didTouchPowerOffButtonHintClose));
    out.endHalfwayButtonHintView =
        hint({92, 218, 230, 72}, 3, out.endHalfwayButtonHintLabel, action(controller, &Controller::didTouchEndHalfwayButtonHintClose));
    out.interruptButtonHintView =
        hint({92, 290, 230, 72}, 3, out.interruptButtonHintLabel, action(controller, &Controller::didTouchInterruptButtonHintClose));
    // The balloons are added after the buttons and labels.
    for (const auto& balloon : {out.powerOffButtonHintView, out.endHalfwayButtonHintView, out.interruptButtonHintView})
        root.addSubview(balloon);
}

} // namespace tolvane::app
