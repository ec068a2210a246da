/*
 * Presents a view controller as a pop-up over a dark overlay. The overlay is added and faded in as
 * presentation begins, and the container's layout sizes both it and the rounded pop-up. On
 * dismissal it fades out, and it is removed once the dismissal completes. Both fades run alongside
 * the presented controller's transition coordinator.
 */
#include "PopupPresentationController.h"

#include "foundation/WhileAlive.h"
#include "ui/Layer.h"
#include "ui/TransitionCoordinator.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace tolvane::app {

PopupPresentationController::PopupPresentationController(ui::ViewController& presented, ui::ViewController* presenting)
    : PresentationController(presented, presenting), overlayView_(std::make_shared<ui::View>())
{
}

void PopupPresentationController::presentationTransitionWillBegin()
{
    ui::View* container = containerView();
    if (!container)
        return;
    overlayView_->setFrame(container->bounds());
    overlayView_->setBackgroundColor(ui::Color::rgb255(26, 26, 26, 1.0));
    // The overlay starts invisible so that the fade below takes it to half opacity with the
    // transition.
    overlayView_->setAlpha(0.0);
    container->addSubview(overlayView_);
    fadeOverlayAlongside(0.5);
}

void PopupPresentationController::containerViewWillLayoutSubviews()
{
    ui::View* container = containerView();
    ui::View* presented = presentedView();
    if (!container || !presented)
        return;
    overlayView_->setFrame(container->bounds());
    presented->setFrame(frameOfPresentedViewInContainerView());
    presented->layer().setCornerRadius(10.0);
    presented->setClipsToBounds(true);
}

void PopupPresentationController::dismissalTransitionWillBegin()
{
    fadeOverlayAlongside(0.0);
}

void PopupPresentationController::dismissalTransitionDidEnd(bool completed)
{
    // A cancelled dismissal leaves the pop-up on screen, so its overlay stays as well.
    if (completed)
        overlayView_->removeFromSuperview();
}

void PopupPresentationController::fadeOverlayAlongside(double alpha)
{
    ui::TransitionCoordinator* coordinator = presentedViewController().transitionCoordinator();
    // Without a coordinator the alpha is not changed at all, neither at once nor animated.
    if (!coordinator)
        return;
    coordinator->animateAlongsideTransition(foundation::whileAlive(
        this, [alpha](PopupPresentationController& self) { self.overlayView_->setAlpha(alpha); }));
}

} // namespace tolvane::app
