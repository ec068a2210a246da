/*
 * Chooses the display id to echo back for each phase, using the vehicle state and the cause store.
 * Each converter reads the latest plan, operate info or top cause, maps its fields to one case,
 * and falls back to def when no case matches.
 */
#include "Internal/Model/BtMekConverter.h"

#include "Internal/Model/InternalCause.h"
#include "foundation/FatalError.h"

namespace tolvane {

BtMekConverter::BtMekConverter(std::shared_ptr<const IInternalVehicleStateData> vehicleStateData,
                               std::shared_ptr<const IInternalCautionData> cautionData)
    : vehicleStateData_(std::move(vehicleStateData)), cautionData_(std::move(cautionData))
{
    // Every converter dereferences both stores without checking them again, so a missing store
    // stops the program here at construction.
    if (!vehicleStateData_ || !cautionData_)
        foundation::fatalError("The display-id converter needs the vehicle state and the cause store");
}

BtMekDspId BtMekConverter::convertToParkInBtMekDspId() const
{
    const PlanParkInInfo plan = vehicleStateData_->getPlanParkInInfo();
    switch (plan.moveDirection) {
    case MoveParkInDirection::PARALLEL_FORWARD:
        // An obstacle on the plan selects the obstacle variant of that direction; for example, a
        // vertical plan with an obstacle gives sel_parkin_obstacle_vertical.
        return plan.obstacle ? BtMekDspId::sel_parkin_obstacle_parallel_forward : BtMekDspId::sel_parkin_parallel_forward;
    case MoveParkInDirection::PARALLEL_BACKWARD:
        return plan.obstacle ? BtMekDspId::sel_parkin_obstacle_parallel_backward
                             : BtMekDspId::sel_parkin_parallel_backward;
    case MoveParkInDirection::VERTICAL:
        return plan.obstacle ? BtMekDspId::sel_parkin_obstacle_vertical : BtMekDspId::sel_parkin_vertical;
    }
    // This line is reached only when the direction value lies outside the enumeration's cases.
    return BtMekDspId::def;
}

BtMekDspId BtMekConverter::convertToParkOutBtMekDspId() const
{
    switch (vehicleStateData_->getPlanParkOutInfo().moveDirection) {
    case MoveParkOutDirection::PARALLEL:
        return BtMekDspId::sel_parkout_parallel;
    case MoveParkOutDirection::VERTICAL:
        return BtMekDspId::sel_parkout_vertical;
    }
    return BtMekDspId::def;
}

BtMekDspId BtMekConverter::convertToForwardBackwardBtMekDspId() const
{
    return vehicleStateData_->getPlanForwardBackwardInfo().obstacle ? BtMekDspId::sel_obstacle_forward_backward
                                                                    : BtMekDspId::sel_forward_backward;
}

BtMekDspId BtMekConverter::convertToOperateBtMekDspId() const
{
    // The disruption flag is present only in a forward/backward operation, so it is looked at first.
    if (const auto disruption = vehicleStateData_->isFowabackDisruption())
        return *disruption ? BtMekDspId::controlling_fowaback_operation_disruption : BtMekDspId::controlling_fowaback;
    const OperateInfo operate = vehicleStateData_->getOperateInfo();
    // Only a park-out operation has a finish button.
    switch (operate.operateFinishReq) {
    case OperateReq::DISABLE:
        return BtMekDspId::controlling_outpark;
    case OperateReq::ENABLE:
        return BtMekDspId::controlling_outpark_operation_disruption;
    case OperateReq::HIDDEN:
        break;
    }
    // This switch is reached only when the finish request is hidden; here a shown interrupt
    // request marks a park-in, and ENABLE gives controlling_inpark_operation_disruption.
    switch (operate.operateInterruptReq) {
    case OperateReq::DISABLE:
        return BtMekDspId::controlling_inpark;
    case OperateReq::ENABLE:
        return BtMekDspId::controlling_inpark_operation_disruption;
    case OperateReq::HIDDEN:
        break;
    }
    // No disruption flag and both requests hidden means that no operating screen applies.
    return BtMekDspId::def;
}

BtMekDspId BtMekConverter::convertToCauseBtMekDspId() const
{
    // Only the top cause is echoed, and an empty store gives def.
    const auto top = cautionData_->topCause();
    return top ? echoedDisplayId(*top) : BtMekDspId::def;
}

} // namespace tolvane
