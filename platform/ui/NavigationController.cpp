/*
 * Manages a stack of child view controllers, the last of which is shown in a content view below a
 * navigation bar. Push, pop and setViewControllers first finish any pending transition, rewrite
 * the child list through replaceStack, then call transition. That sends the appearance calls,
 * places the incoming view and stores its cleanup in pendingFinish_. The cleanup runs at once when
 * the stack is off screen, on the next main-loop turn when unanimated, or at the end of the slide.
 * handOverAppearance covers a change of top made while the stack itself is appearing or
 * disappearing.
 */
#include "ui/NavigationController.h"

#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"
#include "ui/InteractionPause.h"
#include "ui/NavigationBar.h"
#include "ui/ScreenMetrics.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui {
namespace {

// A change of the top while the stack is not on show: the stack's own appearance or disappearance
// ends for its top of that moment, so the two screens swap their parts now.
void handOverAppearance(const NavigationController& stack, ViewController* outgoing, ViewController* incoming)
{
    // While the stack appears, the old top's open appearance is closed at once as a disappearance,
    // and the new top begins appearing with no end here.
    if (stack.isAppearing()) {
        if (outgoing) {
            outgoing->beginAppearanceTransition(false, false);
            outgoing->endAppearanceTransition();
        }
        if (incoming)
            incoming->beginAppearanceTransition(true, false);
    } else if (outgoing) {
        // On its way out, or gone: the old top has left with it.
        outgoing->endAppearanceTransition();
    }
}

} // namespace

// A root is added with didMoveToParent announced at once. A null root leaves the stack empty.
NavigationController::NavigationController(std::shared_ptr<ViewController> root)
{
    if (root)
        replaceStack({std::move(root)}, true);
}

NavigationController::~NavigationController() = default;

ViewController* NavigationController::topViewController() const
{
    return children().empty() ? nullptr : children().back().get();
}

// Only the top follows the stack's own appearance calls. An empty stack has none.
std::vector<ViewController*> NavigationController::childrenFollowingAppearance() const
{
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

// The root view fills the main screen's bounds, and content_ is added before bar_ so the bar draws
// above the screens. The current top's view is put in content_ here because a push made before
// loading skips the view work in transition.
void NavigationController::loadView()
{
    auto root = std::make_shared<View>(ScreenMetrics::shared().mainBounds());
    content_ = std::make_shared<View>();
    bar_ = std::make_shared<NavigationBar>();
    root->addSubview(content_);
    root->addSubview(bar_);
    setView(root);
    if (ViewController* top = topViewController())
        content_->addSubview(top->viewPointer());
    showTopItem();
}

NavigationBar& NavigationController::navigationBar()
{
    // Called only to load the view, which creates bar_.
    view();
    return *bar_;
}

bool NavigationController::isShown() const
{
    // Shown means loaded, in a window and appeared. view() is non-const, hence the cast, and
    // cannot load anything here because isViewLoaded is checked first.
    return isViewLoaded() && const_cast<NavigationController*>(this)->view().window() && isAppeared();
}

// With the bar hidden the content takes the whole bounds, otherwise it starts at the bar's bottom.
// For example, bounds of 390×844 and a bar ending at 91 give {0, 91, 390, 753}.
Rect NavigationController::contentFrame() const
{
    const Rect bounds = const_cast<NavigationController*>(this)->view().bounds();
    if (barHidden_)
        return bounds;
    const double barBottom = bar_->frame().maxY();
    return {bounds.x(), barBottom, bounds.width(), bounds.height() - barBottom};
}

void NavigationController::viewWillLayoutSubviews()
{
    const Window* window = view().window();
    // The bar reaches up under the top safe inset, taken from the window or, without one, from the
    // device. Its own content height is added below that.
    const double top = window ? window->safeAreaInsets().top : ScreenMetrics::shared().deviceSafeAreaInsets().top;
    bar_->setFrame({0, 0, view().bounds().width(), top + NavigationBar::contentHeight});
    bar_->setHidden(barHidden_);
    content_->setFrame(contentFrame());
    // Only a top view that still sits in content_ is resized. A view moved elsewhere keeps its
    // frame.
    if (ViewController* top = topViewController(); top && top->isViewLoaded() && top->view().superview() == content_.get())
        top->view().setFrame(content_->bounds());
}

// The animated flag is ignored. The change shows at the next layout.
void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    barHidden_ = hidden;
    view().setNeedsLayout();
}

void NavigationController::showTopItem()
{
    if (bar_)
        bar_->setItem(topViewController() ? &topViewController()->navigationItem() : nullptr);
}

// Controllers missing from the new stack are told they leave, lose their view if it sits in
// content_, and are removed. New ones are added, with didMoveToParent sent only when
// announceArrivals is set, so a push can announce it after its transition. Controllers in both
// stacks are left untouched.
void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> controllers, bool announceArrivals)
{
    const auto old = children();
    for (const auto& controller : old)
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()) {
            controller->willMoveToParent(nullptr);
            if (controller->isViewLoaded() && controller->view().superview() == content_.get())
                controller->view().removeFromSuperview();
            controller->removeFromParent();
        }
    for (const auto& controller : controllers)
        if (controller->parent() != this) {
            addChild(controller);
            if (announceArrivals)
                controller->didMoveToParent(this);
        }
    // Children keep the order of the new stack.
    childList() = std::move(controllers);
    showTopItem();
}

void NavigationController::finishPendingTransition()
{
    // The closure is moved out and pendingFinish_ cleared before it runs, so a second call, or a
    // transition started from inside it, does not run it again.
    if (auto finish = std::move(pendingFinish_)) {
        pendingFinish_ = nullptr;
        finish();
    }
}

void NavigationController::transition(std::shared_ptr<ViewController> outgoing, std::shared_ptr<ViewController> incoming,
                                      Direction direction, bool animated, std::function<void()> done)
{
    // An earlier transition is completed first, so at most one cleanup is ever pending.
    finishPendingTransition();
    // Without a loaded view only the stack changes. done still runs, so a pushed controller is
    // still announced and a popped top is still removed.
    if (!isViewLoaded()) {
        if (done)
            done();
        return;
    }
    const bool shown = isShown();
    if (incoming)
        incoming->viewPointer();
    if (shown) {
        if (outgoing)
            outgoing->beginAppearanceTransition(false, animated);
        if (incoming)
            incoming->beginAppearanceTransition(true, animated);
    } else {
        handOverAppearance(*this, outgoing.get(), incoming.get());
    }
    const Rect area = content_->bounds();
    if (incoming) {
        auto incomingView = incoming->viewPointer();
        incomingView->setFrame(area);
        // Going forward, or with nothing outgoing, the new view goes on top. Going back, it is
        // inserted at index 0, under the outgoing one.
        if (direction == Direction::forward || !outgoing)
            content_->addSubview(incomingView);
        else
            content_->insertSubview(incomingView, 0);
    }
    showTopItem();
    // Interaction is paused only when a slide will actually play.
    const InteractionPause::Hold pause = shown && animated ? InteractionPause::begin(transitionDuration) : nullptr;
    // Lives as long as this transition is pending: the end of an earlier slide must not finish a later one.
    auto pending = std::make_shared<bool>();
    // The cleanup removes the outgoing view only if it still sits in content_, closes the
    // appearance calls begun while shown, then runs done.
    pendingFinish_ = [this, outgoing, incoming, shown, done, pause, pending] {
        if (outgoing && outgoing->isViewLoaded() && outgoing->view().superview() == content_.get())
            outgoing->view().removeFromSuperview();
        if (shown) {
            if (outgoing)
                outgoing->endAppearanceTransition();
            if (incoming)
                incoming->endAppearanceTransition();
        }
        if (done)
            done();
    };
    // Only the closure in pendingFinish_ holds the flag strongly. Once that closure is finished or
    // replaced, the flag expires, and a late timer or animation callback from this transition does
    // nothing.
    std::weak_ptr<bool> stillPending = pending;
    pending.reset();
    auto finishIfAlive = foundation::whileAlive(this, [stillPending](NavigationController& self) {
        if (!stillPending.expired())
            self.finishPendingTransition();
    });
    // Off screen, or with no main loop to wait on, the cleanup runs now.
    if (!shown || !foundation::RunLoop::hasMain()) {
        finishPendingTransition();
        return;
    }
    if (!animated) {
        // Unanimated: the cleanup runs on the next main-loop turn, after the caller has returned.
        foundation::RunLoop::main().post(finishIfAlive);
        return;
    }
    // The new screen slides in from the right over the old one, or the old one slides off to the right.
    const Point middle = area.center();
    const Point offRight{middle.x + area.width(), middle.y};
    const Point parked{middle.x - area.width() * 0.3, middle.y};
    View* incomingView = incoming ? &incoming->view() : nullptr;
    View* outgoingView = outgoing && outgoing->isViewLoaded() ? &outgoing->view() : nullptr;
    if (incomingView)
        incomingView->setCenter(direction == Direction::forward ? offRight : parked);
    ViewAnimation::animate(
        transitionDuration, 0, {.curve = TimingFunction::easeInEaseOut},
        [=] {
            if (incomingView)
                incomingView->setCenter(middle);
            if (outgoingView)
                outgoingView->setCenter(direction == Direction::forward ? parked : offRight);
        },
        finishIfAlive);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    // A null controller, or one already in this stack, changes nothing.
    if (!controller || controller->parent() == this)
        return;
    auto outgoing = children().empty() ? nullptr : children().back();
    finishPendingTransition();
    auto stack = children();
    stack.push_back(controller);
    // Added without announcement, so didMoveToParent is sent only when the transition's cleanup
    // runs.
    replaceStack(stack, false);
    transition(outgoing, controller, Direction::forward, animated, [controller, this] { controller->didMoveToParent(this); });
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    // Fewer than two controllers leave nothing to pop. Otherwise the one below the top becomes the
    // top, and the old top is returned.
    if (children().size() < 2)
        return nullptr;
    auto popped = popToViewController(children()[children().size() - 2].get(), animated);
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (children().empty())
        return {};
    return popToViewController(children().front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* target, bool animated)
{
    finishPendingTransition();
    auto& stack = childList();
    // A target not in the stack, or already at the top, pops nothing.
    auto it = std::find_if(stack.begin(), stack.end(), [target](const auto& c) { return c.get() == target; });
    if (it == stack.end() || it + 1 == stack.end())
        return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
    auto incoming = *it;
    auto outgoing = stack.back();
    // Every popped controller is told it leaves before the stack shrinks. The old top alone keeps
    // its parent until the cleanup, so it can still take its disappearance calls.
    for (const auto& controller : popped)
        controller->willMoveToParent(nullptr);
    stack.erase(it + 1, stack.end());
    // Screens between the two were never visible: they leave without appearance calls.
    for (const auto& controller : popped)
        if (controller != outgoing)
            controller->removeFromParent();
    transition(outgoing, incoming, Direction::back, animated, [outgoing] { outgoing->removeFromParent(); });
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    finishPendingTransition();
    auto outgoing = children().empty() ? nullptr : children().back();
    auto incoming = controllers.empty() ? nullptr : controllers.back();
    replaceStack(std::move(controllers), true);
    // The same top before and after: only the stack below it changes, and there is no transition.
    if (outgoing == incoming)
        return;
    // When the old top stays somewhere in the new stack the move is drawn as going back, otherwise
    // as going forward.
    const bool stillInStack = std::find(children().begin(), children().end(), outgoing) != children().end();
    transition(outgoing, incoming, stillInStack ? Direction::back : Direction::forward, animated, {});
}

} // namespace ui
