/*
 * Builds the plan-confirmation screen's view tree and stores its parts on the controller: a title,
 * the four previews, and the stop and decide buttons. The four previews share one frame, so which
 * plan is seen depends only on their visibility, which the controller sets. Button taps are routed
 * back to the controller's handlers.
 */
#include "Class/UI/PlanConfirmation/View/PlanConfirmationScene.h"

#include "Class/UI/Base/View/ScreenStyle.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"
#include "Class/UI/PlanConfirmation/View/InPreview.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"
#include "Class/UI/PlanConfirmation/View/ParkingPlanTitleView.h"
#include "Class/UI/PlanConfirmation/View/PlanConfirmationViewController.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"

namespace tolvane::app {
namespace {

constexpr double MARGIN = 24;
constexpr double BUTTON_HEIGHT = 56;
constexpr double PREVIEW_TOP = 104;
constexpr double PREVIEW_HEIGHT = 452;

} // namespace

void PlanConfirmationScene::build(PlanConfirmationViewController& screen)
{
    const ui::Rect area = ScreenStyle::contentBounds();
    const double width = area.width();
    auto root = std::make_shared<ui::View>(area);
    root->setBackgroundColor(ScreenStyle::background());

    // The title spans the width between the two margins: on a 400-wide area it is 352 wide.
    screen.planTitleView = std::make_shared<ParkingPlanTitleView>(ui::Rect{MARGIN, 16, width - 2 * MARGIN, 80});
    // Top 104 plus height 452 ends at 556, below the title, which ends at 96.
    const ui::Rect previewFrame{MARGIN, PREVIEW_TOP, width - 2 * MARGIN, PREVIEW_HEIGHT};
    screen.inPlanView = std::make_shared<InPreview>(previewFrame);
    screen.outPlanViewParallel = std::make_shared<OutPreviewParallel>(previewFrame);
    screen.outPlanViewVertical = std::make_shared<OutPreviewVertical>(previewFrame);
    screen.frontBackPlanView = std::make_shared<FrontBackPreview>(previewFrame);

    // The buttons sit 16 above the bottom inset: an 800-high area with no inset puts their top at
    // 728.
    const double buttonTop = area.height() - ScreenStyle::bottomInset() - 16 - BUTTON_HEIGHT;
    const double stopWidth = 112;
    // The stop button is held only by root; the decide button is stored on the controller, which
    // later retitles and enables it.
    auto stopButton = std::make_shared<ui::Button>(ui::Rect{MARGIN, buttonTop, stopWidth, BUTTON_HEIGHT});
    ScreenStyle::outlineButton(*stopButton, ScreenStyle::alert());
    // Only the stop title is set here; the decide title is set in the controller's viewDidLoad.
    stopButton->setTitle(R::string::localizable::Parking_StopButton(textLanguages()), ui::ControlState::normal);
    stopButton->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(&screen, [](auto& self, ui::Control&) { self.onTapStopButton(); }));
    // The decide button starts 12 after the stop button, at 148, and runs to the right margin: 228
    // wide on a 400-wide area.
    const double decideLeft = MARGIN + stopWidth + 12;
    screen.decideButton = std::make_shared<ui::Button>(ui::Rect{decideLeft, buttonTop, width - MARGIN - decideLeft, BUTTON_HEIGHT});
    ScreenStyle::primaryButton(*screen.decideButton);
    screen.decideButton->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(&screen, [](auto& self, ui::Control&) { self.onTapDecideButton(); }));

    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{screen.planTitleView, screen.inPlanView, screen.outPlanViewParallel,
                                                                             screen.outPlanViewVertical, screen.frontBackPlanView, stopButton,
                                                                             screen.decideButton})
        root->addSubview(view);
    screen.setView(root);
}

} // namespace tolvane::app
