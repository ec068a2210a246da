/*
 * Shows sonar reports through the nib's outlets. The constructor loads the nib content and copies
 * its outlets, subscribe() routes the view model's sonar commands into apply(), and apply() either
 * stores the obstacle map and redraws the bars and side frames, or shows or hides the
 * moving-objects banner. Bars are recomputed from the whole stored map on each positions command,
 * so a position missing from the map shows no bar. hasBar is shared with the nib, so both agree on
 * which bars exist.
 */
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionView.h"

#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/View/ViewNames.h"
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionNib.h"

#include "foundation/WhileAlive.h"
#include "ui/Label.h"

#include "R.h"

#include <set>
#include <string_view>

namespace tolvane::app {
namespace {

using enum ObstaclePosition;

bool isCentre(ObstaclePosition position)
{
    return position == FRONT_LEFT_CENTER || position == FRONT_RIGHT_CENTER || position == REAR_LEFT_CENTER ||
           position == REAR_RIGHT_CENTER;
}

TOLVANE_DEFINE_VIEW_NAMES(positionName, ObstaclePosition, TOLVANE_OBSTACLE_POSITIONS)
TOLVANE_DEFINE_VIEW_NAMES(bandName, ObstacleDistance, TOLVANE_OBSTACLE_DISTANCES)

// The positions whose obstacles light each side's frame.
const std::vector<ObstaclePosition> frontSide{FRONT_LEFT, FRONT_RIGHT, FRONT_LEFT_CENTER, FRONT_RIGHT_CENTER};
const std::vector<ObstaclePosition> rearSide{REAR_LEFT, REAR_RIGHT, REAR_LEFT_CENTER, REAR_RIGHT_CENTER};
const std::vector<ObstaclePosition> rightSide{FRONT_RIGHT_SIDE, REAR_RIGHT_SIDE};
const std::vector<ObstaclePosition> leftSide{FRONT_LEFT_SIDE, REAR_LEFT_SIDE};

} // namespace

bool ClearSonerDetectionView::hasBar(ObstaclePosition position, ObstacleDistance distance)
{
    // NONE never has a bar, and MOST_LONG has one only at the four centre positions.
    return distance != ObstacleDistance::NONE && (distance != ObstacleDistance::MOST_LONG || isCentre(position));
}

std::string ClearSonerDetectionView::barName(ObstaclePosition position, ObstacleDistance distance)
{
    // The position's name, then the distance's name, then a fixed suffix.
    return std::string(positionName(position)).append(bandName(distance)).append("ObstacleDetectionBarView");
}

ClearSonerDetectionView::ClearSonerDetectionView(const ui::Rect& frame) : OperatingModelView(frame)
{
    auto* nib = dynamic_cast<ClearSonerDetectionNib*>(loadContent(ClearSonerDetectionNib::name).get());
    // If the loaded content is not a ClearSonerDetectionNib, the outlets stay empty.
    if (!nib)
        return;
    outlets_ = nib->outlets;
    outlets_.movingObjectsDetectionLabel->setText(R::string::localizable::Parking_DetectedMovingObjects(textLanguages()));
}

void ClearSonerDetectionView::subscribe(const std::shared_ptr<IOperatingViewModel>& viewModel, rx::CancellableSet& subscriptions)
{
    // The subscription lives in the caller's set and is bound through whileAlive to this view.
    subscriptions.insert(
        viewModel->clearSonerDetectionAction().sink(foundation::whileAlive(this, &ClearSonerDetectionView::apply)));
}

void ClearSonerDetectionView::apply(const IOperatingViewModel::ClearSonerDetectionAction& action)
{
    loopChecker_.check(typeid(*this));
    using A = IOperatingViewModel::ClearSonerDetectionAction;
    // The none command changes nothing.
    if (auto* positions = std::get_if<A::setObstaclePositions>(&action.value)) {
        obstacles_ = positions->obstacles;
        updateObstacleDetectionBars();
    } else if (auto* moving = std::get_if<A::setIsMovingObjects>(&action.value)) {
        detectedMovingObjects_ = moving->isMovingObjects;
        outlets_.movingObjectsDetectionLabel->setHidden(!moving->isMovingObjects);
    }
}

void ClearSonerDetectionView::updateObstacleDetectionBars()
{
    // An obstacle whose distance has no bar, such as MOST_LONG at FRONT_LEFT, lights no bar.
    std::set<BarKey> lit;
    for (const auto& [position, distance] : obstacles_)
        if (hasBar(position, distance))
            lit.insert({position, distance});
    // Every bar not lit by the current map is hidden, clearing bars from earlier reports.
    for (const auto& [key, bar] : outlets_.bars)
        bar->setHidden(!lit.contains(key));

    // A side counts as occupied for any distance but NONE, so {FRONT_LEFT: MOST_LONG} shows the
    // front frame though it lights no bar.
    auto occupied = [this](const std::vector<ObstaclePosition>& group) {
        for (ObstaclePosition position : group) {
            auto it = obstacles_.find(position);
            if (it != obstacles_.end() && it->second != ObstacleDistance::NONE)
                return true;
        }
        return false;
    };
    // Pairs each side's positions with the frames they light.
    const std::pair<const std::vector<ObstaclePosition>*, const std::vector<std::shared_ptr<ui::View>>*> sides[] = {
        {&frontSide, &outlets_.frontObstacleDetectionBarViewCollection},
        {&rearSide, &outlets_.rearObstacleDetectionBarViewCollection},
        {&rightSide, &outlets_.rightObstacleDetectionBarViewCollection},
        {&leftSide, &outlets_.leftObstacleDetectionBarViewCollection},
    };
    for (const auto& [group, frames] : sides) {
        const bool show = occupied(*group);
        for (const auto& frame : *frames)
            frame->setHidden(!show);
    }
}

} // namespace tolvane::app
