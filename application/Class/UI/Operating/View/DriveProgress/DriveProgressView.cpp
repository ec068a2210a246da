/*
 * Shows how far the current movement still goes and which of six trajectories it follows. The
 * content comes from a DriveProgressNib loaded through OperatingModelView, and its outlets are
 * kept. The applyDriveDirectionAndProgress action picks the front or back distance label and the
 * one trajectory picture matching the direction. The distance is formatted in a fixed locale and
 * then put into a localized format string.
 */
#include "Class/UI/Operating/View/DriveProgress/DriveProgressView.h"

#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Operating/View/DriveProgress/DriveProgressNib.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/WhileAlive.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include "R.h"

#include <QLocale>

#include <cmath>

namespace tolvane::app {

std::string DriveProgressView::formattedDistance(double metres)
{
    // The tenths come from the vehicle as whole numbers: k x 0.1 may land just below k/10 in binary,
    // and rounding down must not take a tenth off then.
    const double tenths = std::floor(metres * 10 + 1e-9);
    // The fixed locale always gives a point as the decimal sign, and 'f' with 1 keeps one decimal:
    // 123 tenths become "12.3".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(tenths / 10, 'f', 1).toStdString() + " m";
}

DriveProgressView::DriveProgressView(const ui::Rect& frame) : OperatingModelView(frame)
{
    // If the content is missing or is not a DriveProgressNib, the outlets stay empty.
    if (auto* nib = dynamic_cast<DriveProgressNib*>(loadContent(DriveProgressNib::name).get()))
        outlets_ = nib->outlets;
}

void DriveProgressView::subscribe(const std::shared_ptr<IOperatingViewModel>& viewModel, rx::CancellableSet& subscriptions)
{
    // The subscription goes into the caller's set, which OperatingModelView empties on each layout
    // and on willDisappear.
    subscriptions.insert(viewModel->action().sink(
        foundation::whileAlive(this, [](DriveProgressView& self, const IOperatingViewModel::Action& action) {
            // Every other action kind is ignored here.
            if (auto* drive = std::get_if<IOperatingViewModel::Action::applyDriveDirectionAndProgress>(&action.value))
                self.apply(drive->direction, drive->remainDistance);
        })));
}

void DriveProgressView::apply(OperateDirection direction, double remainDistance)
{
    loopChecker_.check(typeid(*this));
    // Only the three forward directions count as forward; any other value shows the back label.
    const bool forward = direction == OperateDirection::FORWARD_LEFT || direction == OperateDirection::FORWARD ||
                         direction == OperateDirection::FORWARD_RIGHT;
    outlets_.remainingDistanceFrontLabel->setHidden(!forward);
    outlets_.remainingDistanceBackLabel->setHidden(forward);
    const std::string distance = formattedDistance(remainDistance);
    showTrajectory(direction);
    // Both labels get the same text; only the one for the direction is visible.
    const std::string text = foundation::LocalizedStrings::format(
        R::string::localizable::Parking_RemainingDistanceWithNumberFormat(textLanguages()), {distance});
    outlets_.remainingDistanceFrontLabel->setText(text);
    outlets_.remainingDistanceBackLabel->setText(text);
}

void DriveProgressView::showTrajectory(OperateDirection direction)
{
    const std::pair<OperateDirection, std::shared_ptr<ui::ImageView>> pictures[] = {
        {OperateDirection::FORWARD_LEFT, outlets_.remainingTrajectoryLeftForward4m},
        {OperateDirection::FORWARD, outlets_.remainingTrajectoryStraightForward4m},
        {OperateDirection::FORWARD_RIGHT, outlets_.remainingTrajectoryRightForward4m},
        {OperateDirection::BACKWARD_LEFT, outlets_.remainingTrajectoryLeftBackward4m},
        {OperateDirection::BACKWARD, outlets_.remainingTrajectoryStraightBackward4m},
        {OperateDirection::BACKWARD_RIGHT, outlets_.remainingTrajectoryRightBackward4m},
    };
    // Each picture is hidden unless its direction matches, so a direction outside the six hides
    // all of them.
    for (const auto& [shownFor, picture] : pictures)
        picture->setHidden(shownFor != direction);
}

} // namespace tolvane::app
