/*
 * Runs modal presentations between view controllers. present links the presenter and presented,
 * builds a presentation controller and a container view over the window, picks an animator, sends
 * the appearance calls and hands off to run. run builds a transition context whose completion
 * leads to finishPresenting or finishDismissing. A Presentation, owned by the presented
 * controller, keeps the presenting_ and dismissing_ flags and two queues: a dismissal asked for
 * mid-presentation waits in dismissalAfterPresenting_, and completions of repeated dismissals wait
 * in laterDismissCompletions_. A presenter's view that is removed after presenting is put back,
 * below the container, before dismissing.
 */
#include "ui/Presentation.h"

#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "ui/IViewControllerAnimatedTransitioning.h"
#include "ui/IViewControllerTransitioningDelegate.h"
#include "ui/InteractionPause.h"
#include "ui/PresentationController.h"
#include "ui/TransitionContext.h"
#include "ui/TransitionCoordinator.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// Lays out through the presentation controller, as the platform's transition container does.
class ContainerView : public View {
public:
    ContainerView(const Rect& frame, PresentationController& controller) : View(frame), controller_(controller) {}
    // Each layout wraps the controller's will and did hooks around placing the presented view at
    // the controller's frame, but only while that view is still a direct subview.
    void layoutSubviews() override
    {
        controller_.containerViewWillLayoutSubviews();
        if (View* presented = controller_.presentedView(); presented && presented->superview() == this)
            presented->setFrame(controller_.frameOfPresentedViewInContainerView());
        controller_.containerViewDidLayoutSubviews();
    }

private:
    PresentationController& controller_;
};

// The platform's own modal transition: the presented view rises from the bottom edge, and sinks
// back on dismissal.
class CoverVerticalAnimator : public IViewControllerAnimatedTransitioning {
public:
    explicit CoverVerticalAnimator(bool presenting) : presenting_(presenting) {}
    // A fixed 0.3 seconds, whatever the context.
    double transitionDuration(const TransitionContext*) const override { return 0.3; }
    void animateTransition(TransitionContext& context) override
    {
        View& container = context.containerView();
        // Presenting moves the incoming view and dismissing moves the outgoing one. With no such
        // view the transition completes at once.
        View* moving = context.view(presenting_ ? TransitionKey::to : TransitionKey::from);
        if (!moving) {
            context.completeTransition(true);
            return;
        }
        const Rect bounds = container.bounds();
        const Point shown = bounds.center();
        // below is one container height under the centre. For example, a centre y of 422 in an
        // 844-high container gives 1266, just off the bottom edge.
        const Point below{shown.x, shown.y + bounds.height()};
        if (presenting_) {
            // Only a presentation adds the view and parks it below. A dismissal moves the view
            // from where it already is.
            container.addSubview(moving->shared_from_this());
            moving->setFrame(bounds);
            moving->setCenter(below);
        }
        // A raw pointer: the context is kept alive through the Presentation's contextKeeper_ until
        // completeTransition runs.
        auto* contextPointer = &context;
        ViewAnimation::animate(
            transitionDuration(&context), 0, {.curve = TimingFunction::easeOut},
            [moving, presenting = presenting_, shown, below] { moving->setCenter(presenting ? shown : below); },
            [contextPointer](bool) { contextPointer->completeTransition(true); });
    }

private:
    bool presenting_;
};

void warn(std::string_view line)
{
    foundation::systemLog().write(foundation::SystemLogType::error, foundation::applicationIdentifier(), "ui", line);
}

// Runs `work` on the next turn of the main loop, or at once without one.
void onNextTurn(std::function<void()> work)
{
    if (foundation::RunLoop::hasMain())
        foundation::RunLoop::main().post(std::move(work));
    else
        work();
}

} // namespace

void Presentation::present(ViewController& presenter, std::shared_ptr<ViewController> presented, ViewController& source, bool animated,
                           Completion completion)
{
    if (!presented)
        return;
    // Asked for while the current one is being dismissed: this call's completion joins that
    // dismissal's queue, and the new presentation starts from it if the presenter still lives. A
    // source that has gone is replaced by the presenter.
    if (presenter.presented_ && presenter.presented_->isBeingDismissed()) {
        // Presented once the one on its way out has gone.
        dismiss(presenter, false,
                [weakPresenter = presenter.weak_from_this(), presented, weakSource = source.weak_from_this(), animated, completion] {
                    auto alivePresenter = weakPresenter.lock();
                    if (!alivePresenter)
                        return;
                    auto aliveSource = weakSource.lock();
                    present(*alivePresenter, presented, aliveSource ? *aliveSource : *alivePresenter, animated, completion);
                });
        return;
    }
    if (presenter.presented_) {
        warn("a controller that already presents another cannot present more");
        return;
    }
    // Only a loaded view's window is asked for, so an unloaded presenter is refused, not loaded.
    Window* window = presenter.isViewLoaded() ? presenter.view().window() : nullptr;
    if (!window) {
        warn("a controller whose view is not in a window cannot present");
        return;
    }
    // Ownership runs presenter to presented controller to this Presentation, through
    // presentation_.
    auto self = std::make_shared<Presentation>();
    self->presenter_ = &presenter;
    self->presented_ = presented.get();
    // From here on a dismissal waits for the presentation's end, also one asked for by the
    // appearance calls below, such as a presenter that takes down what covers it.
    self->presenting_ = true;
    presenter.presented_ = presented;
    presented->presenting_ = &presenter;

    const bool custom = presented->modalPresentationStyle() == ModalPresentationStyle::custom;
    auto delegate = custom ? presented->transitioningDelegate() : nullptr;
    // Only a custom style asks the delegate. Otherwise, or when the delegate gives none, a default
    // presentation controller is built.
    std::shared_ptr<PresentationController> controller = delegate ? delegate->presentationController(*presented, &presenter, source) : nullptr;
    if (!controller)
        controller = std::make_shared<PresentationController>(*presented, &presenter);
    presented->presentationController_ = controller;
    presented->presentation_ = self;
    // Non-custom styles always hide the presenter's view. Custom ones leave the choice to the
    // controller.
    self->removesPresenter_ = !custom || controller->shouldRemovePresentersView();

    // The container covers the whole window and goes on top of its current subviews.
    self->container_ = std::make_shared<ContainerView>(window->bounds(), *controller);
    window->addSubview(self->container_);
    controller->container_ = self->container_.get();

    std::shared_ptr<IViewControllerAnimatedTransitioning> animator =
        delegate ? delegate->animationControllerForPresented(*presented, presenter, source) : nullptr;
    self->animator_ = animator ? animator : std::make_shared<CoverVerticalAnimator>(true);
    // An unanimated coordinator gets a zero duration. The animator's duration is asked for with no
    // context.
    self->coordinator_ = std::make_shared<TransitionCoordinator>(animated, animated ? self->animator_->transitionDuration(nullptr) : 0);

    controller->presentationTransitionWillBegin();
    if (self->removesPresenter_)
        presenter.beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);
    self->run(*self->animator_, animated, true, completion);
}

void Presentation::run(IViewControllerAnimatedTransitioning& animator, bool animated, bool presenting, const Completion& completion)
{
    // Keeps this object alive through the transition even if presentation_ is reset meanwhile.
    auto self = shared_from_this();
    View* presentedView = &presented_->view();
    View* presenterView = removesPresenter_ ? &presenter_->view() : nullptr;
    // Both controllers stay alive until their transition has finished, even when a dismissal further
    // down, or the presenter's owner, let them go meanwhile.
    auto finish = [self, presenting, completion, keepPresented = presenter_->presented_,
                   keepPresenter = presenter_->weak_from_this().lock()](bool completed) {
        static_cast<void>(keepPresented);
        static_cast<void>(keepPresenter);
        if (presenting)
            self->finishPresenting(completed, completion);
        else
            self->finishDismissing(completed, completion);
    };
    ViewController& from = presenting ? *presenter_ : *presented_;
    ViewController& to = presenting ? *presented_ : *presenter_;
    // Presenting goes from presenter to presented, dismissing the reverse. The presenter's view is
    // in the context only when it gets removed, otherwise null.
    auto context = std::make_shared<TransitionContext>(*container_, from, to, presenting ? presenterView : presentedView,
                                                       presenting ? presentedView : presenterView, animated, finish);
    // The context lives until the transition completes, which a dismissal from further down may hasten.
    contextKeeper_ = context;
    coordinator_->start();
    if (animated)
        interactionPause_ = InteractionPause::begin(coordinator_->transitionDuration());
    // Unanimated: a presented view is placed straight at its final frame, and completion waits for
    // the next main-loop turn, so the caller returns before the end calls.
    if (!animated) {
        if (presenting) {
            container_->addSubview(presented_->viewPointer());
            presentedView->setFrame(presented_->presentationController()->frameOfPresentedViewInContainerView());
        }
        onNextTurn([context] { context->completeTransition(true); });
        return;
    }
    animator.animateTransition(*context);
}

void Presentation::finishPresenting(bool completed, const Completion& completion)
{
    // The calls below may release the presented controller's hold on this object.
    auto keepAlive = shared_from_this();
    contextKeeper_.reset();
    interactionPause_.reset();
    PresentationController& controller = *presented_->presentationController_;
    controller.presentationTransitionDidEnd(completed);
    // Presented ends first, then the presenter, whose view is then taken out of its superview.
    presented_->endAppearanceTransition();
    if (removesPresenter_) {
        presenter_->endAppearanceTransition();
        hidePresentersView();
    }
    coordinator_->finish();
    coordinator_.reset();
    presenting_ = false;
    if (completion)
        completion();
    // A dismissal queued during the presentation runs last, after the completion. It is cleared
    // first so that it can queue a new one.
    if (auto dismissal = std::exchange(dismissalAfterPresenting_, nullptr))
        dismissal();
}

void Presentation::dismiss(ViewController& presenter, bool animated, Completion completion)
{
    auto presented = presenter.presented_;
    // Nothing presented: the completion runs at once.
    if (!presented) {
        if (completion)
            completion();
        return;
    }
    auto self = presented->presentation_;
    // Already dismissing, or a dismissal already queued: this call only adds its completion, to
    // run once that dismissal finishes.
    if (self->dismissing_ || self->dismissalAfterPresenting_) {
        if (completion)
            self->laterDismissCompletions_.push_back(std::move(completion));
        return;
    }
    // While the presentation is still moving, the dismissal is stored and started from
    // finishPresenting.
    if (self->presenting_) {
        self->dismissalAfterPresenting_ = laterDismissal(presenter, animated, std::move(completion), nullptr);
        return;
    }
    // A presentation over it that is only beginning, asked for from its own appearance calls, has
    // nothing to end yet: this dismissal follows it.
    if (auto inner = presented->presented_ ? presented->presented_->presentation_ : nullptr; inner && inner->presenting_ && !inner->contextKeeper_) {
        // The inner presentation's own queued dismissal is chained to run before this one.
        inner->dismissalAfterPresenting_ =
            laterDismissal(presenter, animated, std::move(completion), std::exchange(inner->dismissalAfterPresenting_, nullptr));
        return;
    }
    // Set before the inner presentations are dismissed, so dismissals asked for from them queue on
    // this one.
    self->dismissing_ = true;
    // Whatever the presented controller presents goes first, without animation. A presentation still
    // moving there ends at once: its presenter is about to go and must not be reached afterwards.
    if (presented->presented_) {
        Completion queuedDismissal;
        if (auto inner = presented->presented_->presentation_; inner && inner->presenting_) {
            // The inner queued dismissal is taken over and passed below as the completion of the
            // inner dismissal, instead of running from finishPresenting.
            queuedDismissal = std::exchange(inner->dismissalAfterPresenting_, nullptr);
            if (auto context = inner->contextKeeper_) {
                // Its animator holds the context by reference until the animation's own end.
                const double remaining = inner->coordinator_ ? inner->coordinator_->transitionDuration() : 0;
                // The timer's closure keeps the context alive for the transition's full duration
                // and invalidates the timer on its single firing. Completing now runs the inner
                // finishPresenting.
                foundation::RunLoop::main().scheduleTimer(remaining, false, [context](foundation::Timer& timer) { timer.invalidate(); });
                context->completeTransition(true);
            }
        }
        // Recursive and unanimated: the inner presentation is gone before this one's calls begin.
        dismiss(*presented, false, queuedDismissal);
    }
    PresentationController& controller = *presented->presentationController_;
    const bool custom = presented->modalPresentationStyle() == ModalPresentationStyle::custom;
    auto delegate = custom ? presented->transitioningDelegate() : nullptr;
    std::shared_ptr<IViewControllerAnimatedTransitioning> animator = delegate ? delegate->animationControllerForDismissed(*presented) : nullptr;
    self->animator_ = animator ? animator : std::make_shared<CoverVerticalAnimator>(false);
    self->coordinator_ = std::make_shared<TransitionCoordinator>(animated, animated ? self->animator_->transitionDuration(nullptr) : 0);

    // Order: the controller's hook, then the presented controller starts disappearing, then the
    // presenter's view returns and it starts appearing.
    controller.dismissalTransitionWillBegin();
    presented->beginAppearanceTransition(false, animated);
    if (self->removesPresenter_) {
        // The presenter's view comes back, below the container, before its appearance begins.
        self->showPresentersView();
        presenter.beginAppearanceTransition(true, animated);
    }
    self->run(*self->animator_, animated, false, completion);
}

std::function<void()> Presentation::laterDismissal(ViewController& presenter, bool animated, Completion completion, std::function<void()> before)
{
    // The presenter may be gone by the time it runs; then only the completion runs.
    return [weakPresenter = presenter.weak_from_this(), animated, completion = std::move(completion), before = std::move(before)] {
        // before runs first, so a chained dismissal finishes its own work before this one starts.
        if (before)
            before();
        if (auto alivePresenter = weakPresenter.lock())
            dismiss(*alivePresenter, animated, completion);
        else if (completion)
            completion();
    };
}

void Presentation::finishDismissing(bool completed, const Completion& completion)
{
    // Keeps this object alive past the reset of presentation_ further down.
    auto keepAlive = shared_from_this();
    contextKeeper_.reset();
    interactionPause_.reset();
    auto presented = presented_->shared_from_this();
    PresentationController& controller = *presented->presentationController_;
    controller.dismissalTransitionDidEnd(completed);
    dismissing_ = false;
    auto laterCompletions = std::exchange(laterDismissCompletions_, {});
    if (!completed) {
        // The presented controller stays: it appears again, and the presenter goes back behind it.
        presented->beginAppearanceTransition(true, false);
        presented->endAppearanceTransition();
        if (removesPresenter_) {
            presenter_->beginAppearanceTransition(false, false);
            presenter_->endAppearanceTransition();
            hidePresentersView();
        }
        coordinator_->finish();
        coordinator_.reset();
        return;
    }
    // The presented view and the container leave the window. The presenter's view is already back.
    if (presented->isViewLoaded())
        presented->view().removeFromSuperview();
    container_->removeFromSuperview();
    // Parted before the appearance calls: a presenter that presents again as it appears finds no one there.
    presenter_->presented_.reset();
    presented->presenting_ = nullptr;
    // The presenter ends first, then the presented controller, the reverse of presenting.
    if (removesPresenter_)
        presenter_->endAppearanceTransition();
    presented->endAppearanceTransition();
    coordinator_->finish();
    coordinator_.reset();
    // The links are broken: the controller forgets the container, and the presented controller
    // drops its presentation controller and this object.
    controller.container_ = nullptr;
    presented->presentationController_.reset();
    presented->presentation_.reset();
    if (completion)
        completion();
    // Completions from repeated dismiss calls run after this dismissal's own completion.
    for (const auto& later : laterCompletions)
        later();
}

// Remembers the superview so that showPresentersView can put the view back.
void Presentation::hidePresentersView()
{
    View& view = presenter_->view();
    presenterSuperview_ = view.superview();
    view.removeFromSuperview();
}

void Presentation::showPresentersView()
{
    // Nothing was hidden, so there is nothing to restore.
    if (!presenterSuperview_)
        return;
    // The view goes back at the container's index, just below it. If the container is not found,
    // the index is the end of the list.
    const auto& siblings = presenterSuperview_->subviews();
    const auto container = std::find(siblings.begin(), siblings.end(), container_);
    presenterSuperview_->insertSubview(presenter_->viewPointer(), static_cast<size_t>(container - siblings.begin()));
    presenterSuperview_ = nullptr;
}

} // namespace ui
