/*
 * Builds the plan preview view trees in code, sized from the owner's bounds at load time. Every
 * loader adds a content view filling the owner and an empty image view the owner keeps as its
 * animation layer. The park-out and front/back loaders also draw the parking place and, for each
 * target position, add a hidden highlight, arrow and button that they store on the owner.
 * PositionGrid turns a position index (0–2 front row, 3–5 rear row, left to right) into
 * coordinates, so the highlight and button of one position share a centre. The park-out loaders
 * then add kerbs.
 */
#include "Class/UI/PlanConfirmation/View/PlanPreviewNibs.h"

#include "Class/UI/Base/View/ButtonAttributes.h"
#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"
#include "Class/UI/PlanConfirmation/View/InPreview.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"

#include "R.h"

#include "ui/AffineTransform.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace tolvane::app {
namespace {

// The drawing is centred horizontally and starts DRAWING_TOP down; with a width of 320 it spans x
// 40–280 and y 82–370.
constexpr double DRAWING_WIDTH = 240;
constexpr double DRAWING_HEIGHT = 288;
constexpr double DRAWING_TOP = 82;
constexpr double BUTTON_SIZE = 44;
constexpr double HIGHLIGHT_SIZE = 60;
constexpr double KERB_HEIGHT = 16;
constexpr double KERB_GAP = 2;
// The forward row sits under the kerb at the preview's top edge, its highlight clear of it.
constexpr double FORWARD_ROW = KERB_HEIGHT + KERB_GAP + HIGHLIGHT_SIZE / 2;
// Arrows sit this far inside the drawing's top or bottom edge: y 110 for the front row and 342 for
// the rear.
constexpr double ARROW_INSET = 28;

// Where the six positions sit in a preview of `width`: TL, TC, TR, RL, RC, RR.
struct PositionGrid {
    double width;

    double drawingLeft() const { return (width - DRAWING_WIDTH) / 2; }
    ui::Rect drawing() const { return {drawingLeft(), DRAWING_TOP, DRAWING_WIDTH, DRAWING_HEIGHT}; }
    bool isRear(size_t position) const { return position >= 3; }
    // Columns are 30 in from each side of the drawing and 90 apart: width 320 gives x 70, 160 and
    // 250 for positions 0/3, 1/4 and 2/5.
    double columnX(size_t position) const { return drawingLeft() + 30 + (DRAWING_WIDTH - 60) / 2 * static_cast<double>(position % 3); }
    // The rear row mirrors the front row about the drawing: FORWARD_ROW is 48, which is 34 above
    // the drawing's top, so the rear row is 34 below its bottom, at 370 + 34 = 404, whatever the
    // width.
    double rowY(size_t position) const { return isRear(position) ? DRAWING_TOP + DRAWING_HEIGHT + (DRAWING_TOP - FORWARD_ROW) : FORWARD_ROW; }
    double arrowY(size_t position) const
    {
        return isRear(position) ? DRAWING_TOP + DRAWING_HEIGHT - ARROW_INSET : DRAWING_TOP + ARROW_INSET;
    }
    // A side-by-side square centred on the position; highlights use 60 and buttons 44.
    ui::Rect square(size_t position, double side) const { return {columnX(position) - side / 2, rowY(position) - side / 2, side, side}; }
};

// The loaders fill the returned view; all their coordinates come from the owner's width as it is
// now.
std::shared_ptr<ui::View> makeContent(ui::View& owner)
{
    auto content = std::make_shared<ui::View>(owner.bounds());
    owner.addSubview(content);
    return content;
}

std::shared_ptr<ui::ImageView> addImage(ui::View& content, std::optional<ui::Image> image, const ui::Rect& frame, bool hidden = false)
{
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(std::move(image));
    view->setHidden(hidden);
    view->setContentMode(ui::ContentMode::scaleAspectFit);
    content.addSubview(view);
    return view;
}

void addAnimationLayer(PlanPreviewPlayer& owner, ui::View& content, const PositionGrid& grid)
{
    // The layer starts empty and covers exactly the drawing, so an animation played into it lines
    // up with the place image in the same frame.
    owner.animLayer = addImage(content, std::nullopt, grid.drawing());
}

std::shared_ptr<ui::Button> addButton(ui::View& content, const ui::Rect& frame, std::function<void()> action)
{
    auto button = std::make_shared<ui::Button>(frame);
    button->setBackgroundImage(R::image::plan_button(), ui::ControlState::normal);
    // The disabled state shows the selected artwork.
    button->setBackgroundImage(R::image::plan_button_selected(), ui::ControlState::disabled);
    ButtonAttributes::applyCornerAndShadow(*button);
    button->addTarget(ui::ControlEvent::touchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    button->setHidden(true);
    content.addSubview(button);
    return button;
}

// An arrow drawn pointing up and to the left, turned to point from the car towards `position`.
std::shared_ptr<ui::ImageView> addArrow(ui::View& content, const PositionGrid& grid, size_t position, std::optional<ui::Image> turning)
{
    // Centre-column positions (1 and 4) always use the straight arrow and ignore `turning`, so the
    // front/back loader can pass nullopt.
    const bool straight = position % 3 == 1;
    auto arrow = addImage(content, straight ? R::image::plan_arrow_straight() : std::move(turning),
                          {grid.columnX(position) - 14, grid.arrowY(position) - 20, 28, 40});
    // Right-column positions (2 and 5) are mirrored across the vertical axis and rear positions
    // (3–5) across the horizontal one, so position 5 gets scale(-1, -1).
    const double flipX = position % 3 == 2 ? -1 : 1;
    const double flipY = grid.isRear(position) ? -1 : 1;
    arrow->setTransform(ui::AffineTransform::scale(flipX, flipY));
    // Nothing is offered before the first plan record.
    arrow->setHidden(true);
    return arrow;
}

void loadOutPreview(OutPreview& owner, std::optional<ui::Image> place, std::optional<ui::Image> turning)
{
    auto content = makeContent(owner);
    const PositionGrid grid{owner.bounds().width()};
    addImage(*content, std::move(place), grid.drawing());
    addAnimationLayer(owner, *content, grid);
    // Each button captures a reference to owner and its own position, and maps the position to a
    // direction through OutPreview::directionAt.
    for (size_t position = 0; position < OutPreview::positionCount; ++position) {
        owner.highlightImages[position] = addImage(*content, R::image::plan_highlight(), grid.square(position, HIGHLIGHT_SIZE), true);
        // `turning` is passed as an lvalue, so each arrow receives its own copy.
        owner.arrows[position] = addArrow(*content, grid, position, turning);
        owner.buttons[position] = addButton(*content, grid.square(position, BUTTON_SIZE), [&owner, position] {
            owner.setCurrentSelect(OutPreview::directionAt(position));
        });
    }
}

} // namespace

void PlanPreviewNibs::loadInPreview(InPreview& owner)
{
    auto content = makeContent(owner);
    addAnimationLayer(owner, *content, PositionGrid{owner.bounds().width()});
}

void PlanPreviewNibs::loadFrontBackPreview(FrontBackPreview& owner)
{
    auto content = makeContent(owner);
    const PositionGrid grid{owner.bounds().width()};
    constexpr size_t TC = 1;
    constexpr size_t RC = 4;
    // The place stays drawn while the animation is frozen.
    addImage(*content, R::image::plan_place_parallel(), grid.drawing());
    addAnimationLayer(owner, *content, grid);
    const ui::Rect drawing = grid.drawing();
    // The obstacle marks are 120×24 and centred on the drawing; each overlaps the drawing's top or
    // bottom edge by 2, and both start hidden.
    owner.envfront = addImage(*content, R::image::plan_env_obstacle(), {drawing.midX() - 60, drawing.minY() - 22, 120, 24}, true);
    owner.envback = addImage(*content, R::image::plan_env_obstacle(), {drawing.midX() - 60, drawing.maxY() - 2, 120, 24}, true);
    owner.highlightImageTC = addImage(*content, R::image::plan_highlight(), grid.square(TC, HIGHLIGHT_SIZE), true);
    // Each centre position gets a plain highlight and an obstacle highlight in the same square,
    // both hidden, so the view can show either one.
    owner.highlightImageTC_V = addImage(*content, R::image::plan_highlight_obstacle(), grid.square(TC, HIGHLIGHT_SIZE), true);
    owner.highlightImageRC = addImage(*content, R::image::plan_highlight(), grid.square(RC, HIGHLIGHT_SIZE), true);
    owner.highlightImageRC_V = addImage(*content, R::image::plan_highlight_obstacle(), grid.square(RC, HIGHLIGHT_SIZE), true);
    owner.arrowTC = addArrow(*content, grid, TC, std::nullopt);
    owner.arrowRC = addArrow(*content, grid, RC, std::nullopt);
    owner.buttonTC = addButton(*content, grid.square(TC, BUTTON_SIZE), [&owner] { owner.selectForward(); });
    owner.buttonRC = addButton(*content, grid.square(RC, BUTTON_SIZE), [&owner] { owner.selectBackward(); });
}

void PlanPreviewNibs::loadOutPreviewParallel(OutPreviewParallel& owner)
{
    loadOutPreview(owner, R::image::plan_place_parallel(), R::image::plan_arrow_turn_parallel());
    const ui::Rect drawing = PositionGrid{owner.bounds().width()}.drawing();
    // This expects loadOutPreview's content view to be the owner's first subview.
    auto& content = *owner.subviews().front();
    // The side kerbs are 16 wide and run the drawing's full height, each 4 clear of its edge.
    owner.envleft = addImage(content, R::image::plan_env_kerb_side(), {drawing.minX() - 20, drawing.minY(), 16, DRAWING_HEIGHT});
    owner.envright = addImage(content, R::image::plan_env_kerb_side(), {drawing.maxX() + 4, drawing.minY(), 16, DRAWING_HEIGHT});
}

void PlanPreviewNibs::loadOutPreviewVertical(OutPreviewVertical& owner)
{
    loadOutPreview(owner, R::image::plan_place_vertical(), R::image::plan_arrow_turn_vertical());
    const ui::Rect drawing = PositionGrid{owner.bounds().width()}.drawing();
    auto& content = *owner.subviews().front();
    // The kerbs bound the aisle beyond the targets and their highlights, so nothing is drawn past them.
    const PositionGrid grid{owner.bounds().width()};
    // The front kerb lands at y 0: the top of the front highlight is 48 − 30 = 18, minus the 2 gap
    // and the 16 height. The back kerb starts at 404 + 30 + 2 = 436.
    const double front = grid.square(0, HIGHLIGHT_SIZE).minY() - KERB_GAP - KERB_HEIGHT;
    const double back = grid.square(3, HIGHLIGHT_SIZE).maxY() + KERB_GAP;
    owner.envfront = addImage(content, R::image::plan_env_kerb(), {drawing.minX(), front, DRAWING_WIDTH, KERB_HEIGHT});
    owner.envback = addImage(content, R::image::plan_env_kerb(), {drawing.minX(), back, DRAWING_WIDTH, KERB_HEIGHT});
}

} // namespace tolvane::app
