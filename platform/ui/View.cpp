/*
 * Keeps each view's geometry as a centre, a bounds rectangle and a transform, and derives the
 * frame from them. Each view has a layer that it mirrors; hidden, alpha, background and clipping
 * live only in the layer. Geometry and opacity setters report old and new values to ViewAnimation,
 * then mark the layer changed and ask the window for an update. Layout uses two flags: a view's
 * own needsLayout_, and subviewNeedsLayout_, which is set up the ancestor chain so that a pass can
 * skip branches where nothing waits. Point conversion always goes through the root's coordinates,
 * and hit testing walks subviews from front to back.
 */
#include "ui/View.h"

#include "ui/GestureRecognizer.h"
#include "ui/Layer.h"
#include "ui/TextField.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ui {
namespace {

// The tint a tree shows when no view in it sets one.
const Color defaultTint = Color::rgb255(0, 122, 255);

// The smallest rectangle holding the four mapped corners of `rect`.
template <class Map>
Rect boundingBox(const Rect& rect, Map map)
{
    // Example: with a scale of 2 about the origin, rect (0,0,10,20) maps to corners whose box is
    // (0,0,20,40).
    const std::array<Point, 4> corners{rect.origin, Point{rect.maxX(), rect.minY()}, Point{rect.minX(), rect.maxY()},
                                       Point{rect.maxX(), rect.maxY()}};
    Rect box;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point p = map(corners[i]);
        const Rect dot{p.x, p.y, 0, 0};
        // The first corner starts the box, so a default empty Rect at the origin never stretches
        // it.
        box = i == 0 ? dot : box.united(dot);
    }
    return box;
}

} // namespace

View::View(const Rect& frame) : layer_(std::make_shared<Layer>())
{
    // The layer points back to its view; the destructor clears this pointer before the layer is
    // detached.
    layer_->view_ = this;
    setFrame(frame);
}

View::~View()
{
    layer_->view_ = nullptr;
    layer_->removeFromSuperlayer();
    // Subviews are shared and may outlive this view, so their pointers back to it are cleared.
    for (auto& subview : subviews_)
        subview->superview_ = nullptr;
}

Rect View::frame() const
{
    const Size size = bounds_.size;
    // Example: centre (50,50) and size 20×10 give frame (40,45,20,10).
    if (transform_.isIdentity())
        return {center_.x - size.width * 0.5, center_.y - size.height * 0.5, size.width, size.height};
    return boundingBox(bounds_, [this](const Point& p) { return toSuperview(p); });
}

void View::setFrame(const Rect& frame)
{
    // A transformed view's frame is the box its transformed bounds fill: the bounds take the size
    // that the transform grows into the frame, about a centre that the transform's move leaves there.
    const AffineTransform linear{transform_.a, transform_.b, transform_.c, transform_.d, 0, 0};
    const AffineTransform undo = linear.inverted();
    // Only the linear part is undone. Example: with a uniform scale of 2, a frame of 100×40 gives
    // bounds of 50×20.
    const Size size = boundingBox(Rect{{}, frame.size}, [&undo](const Point& p) { return undo.apply(p); }).size;
    if (bounds_.size != size) {
        animateSize(size);
        bounds_.size = size;
        setNeedsLayout();
    }
    // toSuperview maps the middle of the bounds to the centre plus the translation. Example: tx 10
    // and frame midX 100 give centre.x 90.
    setCenter({frame.midX() - transform_.tx, frame.midY() - transform_.ty});
}

void View::animateSize(const Size& size)
{
    ViewAnimation::valueChanged(*layer_, "bounds.size.width", bounds_.size.width, size.width);
    ViewAnimation::valueChanged(*layer_, "bounds.size.height", bounds_.size.height, size.height);
}

void View::setBounds(const Rect& bounds)
{
    loopChecker_.check(typeid(*this));
    animateSize(bounds.size);
    // Moving only the bounds' origin shifts the content, which needs a redraw but no layout.
    const bool resized = bounds.size != bounds_.size;
    bounds_ = bounds;
    if (resized)
        setNeedsLayout();
    setNeedsDisplay();
}

void View::setCenter(const Point& center)
{
    loopChecker_.check(typeid(*this));
    ViewAnimation::valueChanged(*layer_, "position.x", center_.x, center.x);
    ViewAnimation::valueChanged(*layer_, "position.y", center_.y, center.y);
    center_ = center;
    requestWindowUpdate();
}

void View::setTransform(const AffineTransform& transform)
{
    loopChecker_.check(typeid(*this));
    // hypot(a, b) is the scale along x. Example: a scale of s combined with any rotation gives
    // s·cosθ and s·sinθ, whose hypot is s.
    ViewAnimation::valueChanged(*layer_, "transform.scale", layer_->modelValue(AnimatedProperty::transformScale),
                                std::hypot(transform.a, transform.b));
    transform_ = transform;
    requestWindowUpdate();
}

bool View::isHidden() const
{
    return layer_->isHidden();
}

void View::setHidden(bool hidden)
{
    loopChecker_.check(typeid(*this));
    layer_->setHidden(hidden);
}

double View::alpha() const
{
    return layer_->opacity();
}

void View::setAlpha(double alpha)
{
    loopChecker_.check(typeid(*this));
    ViewAnimation::valueChanged(*layer_, "opacity", layer_->opacity(), alpha);
    layer_->setOpacity(alpha);
}

Color View::backgroundColor() const
{
    return layer_->backgroundColor();
}

void View::setBackgroundColor(const Color& color)
{
    layer_->setBackgroundColor(color);
}

Color View::tintColor() const
{
    // A clear tint means inherit; the nearest view up the chain with a tint that is not clear
    // wins.
    for (const View* view = this; view; view = view->superview_)
        if (!view->tintColor_.isClear())
            return view->tintColor_;
    return defaultTint;
}

void View::setTintColor(const Color& color)
{
    tintColor_ = color;
    setNeedsDisplay();
}

void View::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    setNeedsDisplay();
}

bool View::clipsToBounds() const
{
    return layer_->masksToBounds();
}

void View::setClipsToBounds(bool clips)
{
    layer_->setMasksToBounds(clips);
}

void View::addSubview(std::shared_ptr<View> view)
{
    insertSubview(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, size_t index)
{
    loopChecker_.check(typeid(*this));
    // Null, or this view itself, is ignored.
    if (!view || view.get() == this)
        return;
    // Read before the move, so that notifyMovedToWindow can tell whether the window changed.
    Window* oldWindow = view->window();
    if (view->superview_ == this) {
        // Re-adding moves the view to the requested place, as the platform does.
        auto& siblings = subviews_;
        // The index now counts the list without the view. Example: [A,B,C] with A inserted at 2
        // gives [B,C,A].
        siblings.erase(std::find(siblings.begin(), siblings.end(), view));
    } else if (view->superview_) {
        view->removeFromSuperview();
    }
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = this;
    // The subview's layer goes just under the layer of the sibling now above it, or on top.
    size_t layerIndex = layer_->sublayers().size();
    if (index + 1 < subviews_.size()) {
        const auto& sublayers = layer_->sublayers();
        // The layer's position is looked up, not taken from the subview index. If the sibling's
        // layer is not found, the index is the end, which puts the layer on top.
        const auto above = std::find(sublayers.begin(), sublayers.end(), subviews_[index + 1]->layer_);
        layerIndex = static_cast<size_t>(above - sublayers.begin());
    }
    layer_->insertSublayer(view->layer_, layerIndex);
    view->setNeedsLayout();
    setNeedsLayout();
    view->didMoveToSuperview();
    view->notifyMovedToWindow(oldWindow);
}

void View::removeFromSuperview()
{
    loopChecker_.check(typeid(*this));
    View* parent = superview_;
    if (!parent)
        return;
    Window* oldWindow = window();
    // The parent's list may hold the last reference; without this, erasing could destroy the view
    // during this method.
    auto keepAlive = shared_from_this();
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keepAlive), siblings.end());
    superview_ = nullptr;
    layer_->removeFromSuperlayer();
    parent->setNeedsLayout();
    didMoveToSuperview();
    notifyMovedToWindow(oldWindow);
}

void View::bringSubviewToFront(const View* view)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == subviews_.end())
        return;
    // Keeps the order of the others. The layer is added again last, so the drawing order follows
    // the subview order.
    std::rotate(it, it + 1, subviews_.end());
    layer_->addSublayer(subviews_.back()->layer_);
}

void View::sendSubviewToBack(const View* view)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == subviews_.end())
        return;
    std::rotate(subviews_.begin(), it, it + 1);
    layer_->insertSublayer(subviews_.front()->layer_, 0);
}

bool View::isDescendant(const View* ancestor) const
{
    // The loop starts at this view, so a view counts as its own descendant.
    for (const View* view = this; view; view = view->superview_)
        if (view == ancestor)
            return true;
    return false;
}

void View::endEditing(bool)
{
    Window* host = window();
    if (!host)
        return;
    // Only a focused field inside this view's tree gives up focus.
    if (auto* field = host->focusedTextField(); field && field->isDescendant(this))
        field->resignFirstResponder();
}

Window* View::window() const
{
    const View* root = this;
    while (root->superview_)
        root = root->superview_;
    // A tree whose root is not a Window gives null.
    return dynamic_cast<Window*>(const_cast<View*>(root));
}

void View::notifyMovedToWindow(Window* oldWindow)
{
    if (window() == oldWindow)
        return;
    didMoveToWindow();
    if (controller_)
        controller_->viewMovedToWindow(window() != nullptr);
    // The hooks may change the subview list, so a copy is walked. Subviews compare against the
    // same old window.
    const auto subviews = subviews_;
    for (const auto& subview : subviews)
        subview->notifyMovedToWindow(oldWindow);
}

Point View::toSuperview(const Point& point) const
{
    // Example: bounds (0,0,100,50), centre (200,100) and the identity transform map (0,0) to
    // (150,75).
    const Point fromMiddle{point.x - bounds_.midX(), point.y - bounds_.midY()};
    return center_ + transform_.apply(fromMiddle);
}

Point View::fromSuperview(const Point& point) const
{
    const Point local = transform_.inverted().apply(point - center_);
    return {local.x + bounds_.midX(), local.y + bounds_.midY()};
}

Point View::toRoot(const Point& point) const
{
    Point p = point;
    // Stops below the root, so the root's own centre and transform are never applied: root
    // coordinates are the root's local space.
    for (const View* view = this; view->superview_; view = view->superview_)
        p = view->toSuperview(p);
    return p;
}

Point View::fromRoot(const Point& point) const
{
    // Collected from this view upward, then applied from the top down.
    std::vector<const View*> chain;
    for (const View* view = this; view->superview_; view = view->superview_)
        chain.push_back(view);
    Point p = point;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = (*it)->fromSuperview(p);
    return p;
}

Point View::convert(const Point& point, const View* to) const
{
    const Point inRoot = toRoot(point);
    return to ? to->fromRoot(inRoot) : inRoot;
}

Point View::convertFrom(const Point& point, const View* from) const
{
    return fromRoot(from ? from->toRoot(point) : point);
}

Rect View::convert(const Rect& rect, const View* to) const
{
    // Each corner is converted and the box of all four is taken, so a rotation grows the
    // rectangle.
    return boundingBox(rect, [this, to](const Point& p) { return convert(p, to); });
}

Rect View::convertFrom(const Rect& rect, const View* from) const
{
    return boundingBox(rect, [this, from](const Point& p) { return convertFrom(p, from); });
}

void View::setNeedsLayout()
{
    loopChecker_.check(typeid(*this));
    needsLayout_ = true;
    // Stops at the first ancestor that is already flagged, since the views above it were flagged
    // along with it.
    for (View* above = superview_; above && !above->subviewNeedsLayout_; above = above->superview_)
        above->subviewNeedsLayout_ = true;
    requestWindowUpdate();
}

void View::layoutIfNeeded()
{
    loopChecker_.check(typeid(*this));
    if (needsLayout_) {
        if (controller_)
            controller_->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller_)
            controller_->viewDidLayoutSubviews();
        // What the pass changed in this view itself is laid out by the pass: no second pass.
        needsLayout_ = false;
    }
    // Clears the flag; when nothing below waits for layout, the subtree is skipped.
    if (!std::exchange(subviewNeedsLayout_, false))
        return;
    // A copy, because layoutSubviews may add or remove subviews.
    const auto subviews = subviews_;
    for (const auto& subview : subviews)
        subview->layoutIfNeeded();
}

Size View::sizeThatFits(const Size&) const
{
    // By default the current size, so sizeToFit leaves the view unchanged.
    return bounds_.size;
}

void View::sizeToFit()
{
    const Rect current = frame();
    // The origin stays; only the size changes.
    setFrame({current.origin, sizeThatFits(current.size)});
}

void View::setNeedsDisplay()
{
    loopChecker_.check(typeid(*this));
    ++displayRequests_;
    requestWindowUpdate();
}

void View::draw(GraphicsContext&, const Rect&) const {}

std::optional<double> View::nextContentChange(double) const
{
    return std::nullopt;
}

void View::requestWindowUpdate()
{
    // The layer is marked even outside a window; only a view in a window asks for an update.
    layer_->markChanged();
    if (Window* host = window())
        host->setNeedsUpdate();
}

View* View::hitTest(const Point& point, const Event* event)
{
    // Hidden views, views without interaction, views with alpha below 0.01 and points outside the
    // view drop the whole subtree, so subviews that stick out past the bounds can't be hit there.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01 || !pointInside(point, event))
        return nullptr;
    // The last subview is in front, so it is tried first, with the point in its own coordinates.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& subview = *it;
        if (View* hit = subview->hitTest(subview->fromSuperview(point), event))
            return hit;
    }
    return this;
}

bool View::pointInside(const Point& point, const Event*) const
{
    return bounds_.contains(point);
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer)
{
    if (!recognizer)
        return;
    // A recognizer belongs to one view, so it leaves its previous view first.
    if (View* previous = recognizer->view())
        previous->removeGestureRecognizer(recognizer.get());
    recognizer->view_ = this;
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [recognizer](const auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end())
        return;
    (*it)->view_ = nullptr;
    recognizers_.erase(it);
}

Responder* View::nextResponder() const
{
    // The controller of a root view comes before the superview in the responder chain.
    if (controller_)
        return controller_;
    return superview_;
}

} // namespace ui
