/*
 * Builds the park-out completion screen from the shared completion layout, handing its car image,
 * title and exit button to the controller and routing the exit tap to tapExitButton.
 */
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedScene.h"

#include "Class/UI/Base/View/CompletionLayout.h"
#include "Class/UI/ParkOutCompleted/View/ParkOutCompletedViewController.h"
#include "foundation/WhileAlive.h"

namespace tolvane::app {

void ParkOutCompletedScene::build(ParkOutCompletedViewController& screen)
{
    auto layout = CompletionLayout::make(foundation::whileAlive(&screen, [](auto& self) { self.tapExitButton(); }));
    screen.myCarImageView = layout.carImageView;
    screen.titleLabel = layout.titleLabel;
    screen.exitButton = layout.exitButton;
    screen.setView(layout.root);
}

} // namespace tolvane::app
