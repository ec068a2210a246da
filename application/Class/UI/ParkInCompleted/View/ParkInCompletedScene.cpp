/*
 * Builds the park-in completion screen from the shared completion layout, hands its car image,
 * title and exit button to the controller, and adds a waiting spinner and a hazard-note label.
 */
#include "Class/UI/ParkInCompleted/View/ParkInCompletedScene.h"

#include "Class/UI/Base/View/CompletionLayout.h"
#include "Class/UI/Base/View/ScreenStyle.h"
#include "Class/UI/ParkInCompleted/View/ParkInCompletedViewController.h"

#include "foundation/WhileAlive.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"

namespace tolvane::app {

void ParkInCompletedScene::build(ParkInCompletedViewController& screen)
{
    // The exit tap reaches the controller's tapExitButton through the whileAlive wrapper.
    auto layout = CompletionLayout::make(foundation::whileAlive(&screen, [](auto& self) { self.tapExitButton(); }));
    const double width = layout.root->bounds().width();
    screen.myCarImageView = layout.carImageView;
    screen.titleLabel = layout.titleLabel;
    screen.exitButton = layout.exitButton;
    // The hazard note sits below the title.
    screen.processIndicatorView = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::medium);
    screen.processIndicatorView->setCenter(layout.waitingCenter);
    screen.processIndicatorView->setColor(ScreenStyle::ink());
    // The label spans the root width less 24 points on each side, e.g. 327 wide on a 375-wide
    // root.
    screen.actionLabel = std::make_shared<ui::Label>(ui::Rect{24, 420, width - 48, 48});
    ScreenStyle::body(*screen.actionLabel, ScreenStyle::alert());
    layout.root->addSubview(screen.processIndicatorView);
    layout.root->addSubview(screen.actionLabel);
    screen.setView(layout.root);
}

} // namespace tolvane::app
