/*
 * Exercises each plan preview view on its own against the plan confirmation fixture's view model
 * and vehicle-state subjects. prepared builds a preview wired the way the screen wires it. Tests
 * then push park-in, forward/backward or park-out records into the subjects and read back the
 * animation playing, which buttons, arrows, highlights and kerbs show, and the selection the view
 * model holds. Expectations follow each send directly with no settling, so the previews react
 * within the send. The last test renders the animation layer and finds the car by pixel colour.
 */
#include "PlanConfirmationTesting.h"

#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"
#include "Class/UI/PlanConfirmation/View/InPreview.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewParallel.h"
#include "Class/UI/PlanConfirmation/View/OutPreviewVertical.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayerRenderer.h"

#include <QImage>

#include <cstdlib>
#include <optional>

namespace screen_testing {
namespace {

using enum PlanParkOutDirection;
using FB = PlanForwardBackwardDirection;

class PlanPreviewTest : public PlanConfirmationTest {
protected:
    // A preview as the screen prepares it: given the view model, hidden, then following its plans.
    template <class Preview>
    std::shared_ptr<Preview> prepared()
    {
        // Every preview gets the same 342 x 452 frame, so the bounds checks in the last test use
        // one size for all preview kinds.
        auto preview = std::make_shared<Preview>(ui::Rect{0, 0, 342, 452});
        // The view model is assigned before subscribePlan, since the subscription reads its plans
        // from that view model.
        preview->viewModel = viewModel;
        preview->setPreviewHidden(true);
        preview->subscribePlan();
        return preview;
    }

    // Returns the value the isSelectedDestination publisher delivers while the sink is attached.
    // The subscription is dropped at return, and if nothing is delivered synchronously the answer
    // stays false.
    bool isSelected() const
    {
        bool selected = false;
        auto subscription = viewModel->isSelectedDestination().sink([&](bool value) { selected = value; });
        return selected;
    }
};

// Each case starts from a fresh preview. The record is {obstacle, movement, side}, and its side is
// written to selectedParkIn. Forward movement gives "into", backward gives "back_to", so LEFT with
// PARALLEL_FORWARD plays "anim_into_left_parallel".
TEST_F(PlanPreviewTest, ParkInPlaysTheRecommendedSidesAnimationForEachMovement)
{
    using enum MoveParkInDirection;
    struct Case {
        PlanParkInDirection side;
        MoveParkInDirection movement;
        const char* animation;
    };
    const Case cases[] = {
        {PlanParkInDirection::LEFT, PARALLEL_FORWARD, "anim_into_left_parallel"},
        {PlanParkInDirection::LEFT, PARALLEL_BACKWARD, "anim_back_to_left_parallel"},
        {PlanParkInDirection::LEFT, VERTICAL, "anim_back_to_left_vertical"},
        {PlanParkInDirection::RIGHT, PARALLEL_FORWARD, "anim_into_right_parallel"},
        {PlanParkInDirection::RIGHT, PARALLEL_BACKWARD, "anim_back_to_right_parallel"},
        {PlanParkInDirection::RIGHT, VERTICAL, "anim_back_to_right_vertical"},
    };
    for (const auto& c : cases) {
        auto preview = prepared<InPreview>();
        vehicleState->parkIn.send({false, c.movement, c.side});
        EXPECT_EQ(preview->playingAnimation(), c.animation);
        // The layer must hold an animated image, not a still frame.
        EXPECT_TRUE(preview->animLayer->image().has_value() && preview->animLayer->image()->isAnimated()) << c.animation;
        EXPECT_EQ(viewModel->selectedParkIn.value(), c.side);
    }
}

TEST_F(PlanPreviewTest, ARepeatedParkInRecordChangesNothingAndANewMovementKeepsTheSelection)
{
    auto preview = prepared<InPreview>();
    int writes = 0;
    // dropFirst skips the value replayed on subscription, so writes counts only real changes to
    // the selection.
    auto counting = viewModel->selectedParkIn.publisher().dropFirst().sink([&](const auto&) { ++writes; });
    vehicleState->parkIn.send({false, MoveParkInDirection::PARALLEL_BACKWARD, PlanParkInDirection::RIGHT});
    vehicleState->parkIn.send({false, MoveParkInDirection::PARALLEL_BACKWARD, PlanParkInDirection::RIGHT});
    // An identical second record writes the same side again and does not count, so the count stays
    // 1.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(preview->playingAnimation(), "anim_back_to_right_parallel");
    // A new movement with the same side switches the animation, but the selection is not written
    // again.
    vehicleState->parkIn.send({false, MoveParkInDirection::VERTICAL, PlanParkInDirection::RIGHT});
    EXPECT_EQ(preview->playingAnimation(), "anim_back_to_right_vertical");
    EXPECT_EQ(writes, 1);
    // An obstacle in the record makes the view model publish the obstacle alert action.
    vehicleState->parkIn.send({true, MoveParkInDirection::VERTICAL, PlanParkInDirection::RIGHT});
    EXPECT_EQ(takeActions().back(), "showObstacleAlert");
}

TEST_F(PlanPreviewTest, RecordsAreIgnoredWhileTheStopConfirmationIsUp)
{
    auto preview = prepared<InPreview>();
    // While the stop confirmation is up, even a record with an obstacle starts no animation and
    // publishes no action.
    viewModel->isShowStopConfirmation = true;
    vehicleState->parkIn.send({true, MoveParkInDirection::VERTICAL, PlanParkInDirection::LEFT});
    EXPECT_FALSE(preview->playingAnimation().has_value());
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(PlanPreviewTest, ForwardBackwardSelectsTheRecommendationUnlessTheUsersChoiceIsStillOffered)
{
    auto preview = prepared<FrontBackPreview>();
    preview->setPreviewHidden(false);
    // The offer holds only FORWARD, but BACKWARD is recommended. Both buttons show, the
    // recommended BACKWARD is selected, and its button is disabled because it is the current
    // choice.
    vehicleState->forwardBackward.send({false, {FB::FORWARD}, FB::BACKWARD});
    EXPECT_FALSE(preview->buttonTC->isHidden());
    EXPECT_FALSE(preview->buttonRC->isHidden());
    EXPECT_EQ(preview->currentSelect(), FB::BACKWARD);
    EXPECT_FALSE(preview->buttonRC->isEnabled());
    EXPECT_EQ(preview->playingAnimation(), "anim_back_parallel");

    preview->buttonTC->tap();
    EXPECT_EQ(viewModel->selectedForwardBackward.value(), FB::FORWARD);
    // With both directions offered, the tapped FORWARD wins over the BACKWARD recommendation.
    vehicleState->forwardBackward.send({false, {FB::FORWARD, FB::BACKWARD}, FB::BACKWARD});
    EXPECT_EQ(preview->currentSelect(), FB::FORWARD) << "the user's choice is still offered";
    // An empty offer falls back to the recommendation, forgets the user's choice, and hides the
    // forward button.
    vehicleState->forwardBackward.send({false, {}, FB::BACKWARD});
    EXPECT_EQ(preview->currentSelect(), FB::BACKWARD);
    EXPECT_FALSE(preview->selectByUser.has_value());
    EXPECT_TRUE(preview->buttonTC->isHidden());
}

TEST_F(PlanPreviewTest, AnObstacleSwapsTheForwardHighlightAndShowsTheRearSurroundings)
{
    auto preview = prepared<FrontBackPreview>();
    preview->setPreviewHidden(false);
    vehicleState->forwardBackward.send({false, {FB::FORWARD, FB::BACKWARD}, FB::FORWARD});
    EXPECT_FALSE(preview->highlightImageTC->isHidden());
    // The obstacle flag swaps the forward highlight for its _V variant, shows the rear kerb
    // instead of the front one, and plays "anim_front_vertical".
    vehicleState->forwardBackward.send({true, {FB::FORWARD, FB::BACKWARD}, FB::FORWARD});
    EXPECT_TRUE(preview->highlightImageTC->isHidden());
    EXPECT_FALSE(preview->highlightImageTC_V->isHidden());
    EXPECT_FALSE(preview->envback->isHidden());
    EXPECT_TRUE(preview->envfront->isHidden());
    EXPECT_EQ(preview->playingAnimation(), "anim_front_vertical");

    // Hiding the preview clears the forward/backward selection in the view model.
    preview->setPreviewHidden(true);
    EXPECT_FALSE(viewModel->selectedForwardBackward.value().has_value()) << "a hidden preview holds no selection";
}

TEST_F(PlanPreviewTest, ParkOutOffersOnlyTheControllableDirectionsAndPreselectsNothing)
{
    auto parallel = prepared<OutPreviewParallel>();
    auto vertical = prepared<OutPreviewVertical>();
    // A parallel record shows only the parallel preview. The offer FORWARD and FORWARD_RIGHT maps
    // to positions 1 and 2, because positions follow the order FORWARD_LEFT, FORWARD,
    // FORWARD_RIGHT, BACKWARD_LEFT, BACKWARD, BACKWARD_RIGHT.
    vehicleState->parkOut.send({MoveParkOutDirection::PARALLEL, {FORWARD, FORWARD_RIGHT}});
    EXPECT_FALSE(parallel->isHidden());
    EXPECT_TRUE(vertical->isHidden());
    for (size_t position = 0; position < OutPreview::positionCount; ++position) {
        const bool offered = position == 1 || position == 2;
        EXPECT_EQ(parallel->buttons[position]->isHidden(), !offered) << position;
        EXPECT_EQ(parallel->arrows[position]->isHidden(), !offered) << position;
        EXPECT_TRUE(parallel->highlightImages[position]->isHidden()) << position;
    }
    // Nothing is preselected, so no animation plays and no highlight shows until a tap.
    EXPECT_FALSE(parallel->playingAnimation().has_value());
    EXPECT_FALSE(isSelected());

    // Tapping position 2 selects FORWARD_RIGHT: its animation plays, its button disables, and its
    // highlight shows.
    parallel->buttons[2]->tap();
    EXPECT_EQ(parallel->playingAnimation(), "anim_right_front_parallel");
    EXPECT_FALSE(parallel->buttons[2]->isEnabled());
    EXPECT_FALSE(parallel->highlightImages[2]->isHidden());
    EXPECT_TRUE(isSelected());
    vehicleState->parkOut.send({MoveParkOutDirection::PARALLEL, {FORWARD, FORWARD_RIGHT}});
    EXPECT_EQ(viewModel->selectedParkOut.value(), FORWARD_RIGHT) << "a repeated record keeps the tapped direction";

    // An offer that drops the selected direction clears the selection, the animation, and the
    // layer's image.
    vehicleState->parkOut.send({MoveParkOutDirection::PARALLEL, {FORWARD}});
    EXPECT_FALSE(parallel->playingAnimation().has_value());
    EXPECT_FALSE(parallel->animLayer->image().has_value());
    EXPECT_FALSE(isSelected());

    parallel->buttons[1]->tap();
    // Switching the movement to VERTICAL hides the parallel preview, and neither preview keeps a
    // selection, including the one just tapped on the parallel preview.
    vehicleState->parkOut.send({MoveParkOutDirection::VERTICAL, {FORWARD, BACKWARD_LEFT}});
    EXPECT_TRUE(parallel->isHidden());
    EXPECT_FALSE(parallel->currentSelect().has_value());
    EXPECT_FALSE(vertical->isHidden());
    EXPECT_FALSE(vertical->currentSelect().has_value());
    EXPECT_FALSE(isSelected());
}

TEST_F(PlanPreviewTest, VerticalParkOutSurroundingsFollowTheOfferAndTheSelection)
{
    auto vertical = prepared<OutPreviewVertical>();
    struct Case {
        std::vector<PlanParkOutDirection> offered;
        size_t tapped;
        bool frontHidden;
        bool backHidden;
        const char* animation;
    };
    // One preview runs all cases, and each record replaces the offer before the tap. In these
    // cases the front kerb hides only when straight FORWARD is chosen. The back kerb shows only
    // when BACKWARD is offered but not chosen, as in the fourth row.
    const Case cases[] = {
        {{FORWARD, BACKWARD_LEFT}, 1, true, true, "anim_front_vertical"},
        {{FORWARD, BACKWARD_LEFT}, 3, false, true, "anim_left_back_parallel"},
        {{FORWARD, BACKWARD}, 4, false, true, "anim_back_vertical"},
        {{FORWARD_LEFT, BACKWARD}, 0, false, false, "anim_left_front_vertical"},
        {{FORWARD_RIGHT, BACKWARD_RIGHT}, 5, false, true, "anim_right_back_parallel"},
    };
    for (const auto& c : cases) {
        vehicleState->parkOut.send({MoveParkOutDirection::VERTICAL, c.offered});
        vertical->buttons[c.tapped]->tap();
        EXPECT_EQ(vertical->envfront->isHidden(), c.frontHidden) << c.animation;
        EXPECT_EQ(vertical->envback->isHidden(), c.backHidden) << c.animation;
        EXPECT_EQ(vertical->playingAnimation(), c.animation);
    }
}

// Where the car stands in the drawing of `layer` as drawn `scale` times at `time`, in the layer's
// superview's points: the box of the car's dark body, lamps within it.
std::optional<ui::Rect> carIn(const ui::ImageView& layer, double time, double scale)
{
    // Renders the layer alone at the given scale and time, so the image measures scale pixels per
    // point.
    const QImage drawn = ui::LayerRenderer(time).renderView(layer, scale);
    // A pixel counts as body when its summed red, green and blue distance from one fixed colour is
    // under 24.
    const auto isBody = [](QRgb pixel) { return std::abs(qRed(pixel) - 0x1E) + std::abs(qGreen(pixel) - 0x2A) + std::abs(qBlue(pixel) - 0x3A) < 24; };
    // The box grows to cover every body pixel, so lamps enclosed by the body fall inside it even
    // though they fail the colour test.
    std::optional<QRect> box;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (isBody(drawn.pixel(x, y)))
                box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    if (!box)
        return std::nullopt;
    const ui::Point origin = layer.frame().origin;
    // Dividing by scale turns pixels back into points, and the layer's origin moves the box into
    // the superview's space. For example, at scale 3 a box at pixel x 30 and width 60 in a layer
    // at x 10 becomes x 20 and width 20.
    return ui::Rect{origin.x + box->x() / scale, origin.y + box->y() / scale, box->width() / scale, box->height() / scale};
}

bool within(const ui::Rect& inner, const ui::Rect& outer)
{
    // Edges are inclusive, so a rectangle equal to the outer one counts as within.
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

// At the end of its slide the car stands whole in the drawing, lamps and all, and the chosen
// direction's square stays in the preview, clear of the kerbs on show, whatever the scale.
TEST_F(PlanPreviewTest, ParkOutCarEndsInsideTheDrawingAndItsSquareClearOfTheKerbs)
{
    struct Case {
        MoveParkOutDirection movement;
        std::vector<PlanParkOutDirection> offered;
    };
    // Both movements are tried with all six directions offered, and the vertical one is tried
    // again with only four.
    const Case cases[] = {
        {MoveParkOutDirection::PARALLEL, {FORWARD_LEFT, FORWARD, FORWARD_RIGHT, BACKWARD_LEFT, BACKWARD, BACKWARD_RIGHT}},
        {MoveParkOutDirection::VERTICAL, {FORWARD_LEFT, FORWARD, FORWARD_RIGHT, BACKWARD_LEFT, BACKWARD, BACKWARD_RIGHT}},
        {MoveParkOutDirection::VERTICAL, {FORWARD_LEFT, FORWARD, FORWARD_RIGHT, BACKWARD}},
    };
    auto parallel = prepared<OutPreviewParallel>();
    auto vertical = prepared<OutPreviewVertical>();
    for (const Case& c : cases) {
        vehicleState->parkOut.send({c.movement, c.offered});
        const bool isParallel = c.movement == MoveParkOutDirection::PARALLEL;
        // The record decides which preview is on show, and only that preview's buttons are tapped.
        OutPreview& preview = isParallel ? static_cast<OutPreview&>(*parallel) : *vertical;
        // Parallel spaces have kerbs to the left and right, perpendicular ones to the front and
        // back.
        const std::vector<ui::ImageView*> kerbs = isParallel ? std::vector<ui::ImageView*>{parallel->envleft.get(), parallel->envright.get()}
                                                             : std::vector<ui::ImageView*>{vertical->envfront.get(), vertical->envback.get()};
        for (size_t position = 0; position < OutPreview::positionCount; ++position) {
            // Positions not offered have hidden buttons and are skipped, so only offered
            // directions are tried.
            if (preview.buttons[position]->isHidden())
                continue;
            preview.buttons[position]->tap();
            const std::string name = *preview.playingAnimation();
            const ui::Rect square = preview.highlightImages[position]->frame();
            EXPECT_TRUE(within(square, preview.bounds())) << name;
            for (const ui::ImageView* kerb : kerbs) {
                // A kerb the current choice hides cannot clash with the square.
                if (kerb->isHidden())
                    continue;
                EXPECT_TRUE(within(kerb->frame(), preview.bounds())) << name;
                EXPECT_FALSE(square.intersects(kerb->frame())) << name << ": the square lies over a kerb";
            }
            // Scale 3 is checked as well as 1, so a car that fits only at one resolution fails.
            for (const double scale : {1.0, 3.0}) {
                // The layer is drawn two seconds past the current virtual time.
                const auto car = carIn(*preview.animLayer, time.now() + 2.0, scale);
                ASSERT_TRUE(car) << name << " at " << scale << "x";
                // A body that reaches the drawing's edge has been cut there.
                EXPECT_TRUE(within(*car, preview.animLayer->frame().insetBy(1, 1))) << name << " at " << scale << "x";
                // The car must also not cover the chosen direction's square.
                EXPECT_FALSE(car->intersects(square)) << name << " at " << scale << "x";
            }
        }
    }
}

} // namespace
} // namespace screen_testing
