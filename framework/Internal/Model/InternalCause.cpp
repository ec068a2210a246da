#include "Internal/Model/InternalCause.h"

#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekVerification.h"

namespace tolvane {
namespace {

struct CauseProperties {
    InternalCause cause;
    int64_t priority;
    CauseId causeId;
    std::optional<RequiredDisplayId> displayId;
};

constexpr auto none = std::nullopt;
constexpr auto HALT = RequiredDisplayId::HALT;
constexpr auto STOP = RequiredDisplayId::STOP;

// One row per case, in case order, under which a case's raw value is its row.
constexpr auto kProperties = std::to_array<CauseProperties>({
#define TOLVANE_CASE(name, raw, priority, causeId, displayId) {InternalCause::name, priority, CauseId::causeId, displayId},
    TOLVANE_INTERNAL_CAUSES(TOLVANE_CASE)
#undef TOLVANE_CASE
});

constexpr bool rawValuesAreRows()
{
    for (size_t i = 0; i < kProperties.size(); ++i)
        if (static_cast<size_t>(kProperties[i].cause) != i)
            return false;
    return kProperties.size() == foundation::allCases<InternalCause>().size();
}
static_assert(rawValuesAreRows());

const CauseProperties& propertiesOf(InternalCause cause)
{
    return kProperties[static_cast<size_t>(cause)];
}

} // namespace

int64_t priority(InternalCause cause)
{
    return propertiesOf(cause).priority;
}

CauseId causeId(InternalCause cause)
{
    return propertiesOf(cause).causeId;
}

std::optional<RequiredDisplayId> displayId(InternalCause cause)
{
    return propertiesOf(cause).displayId;
}

bool isHigherPriorityParkOut(InternalCause cause)
{
    return priority(cause) < 9;
}

bool isHigherPriorityBreakTimeout(InternalCause cause)
{
    return priority(cause) < 13;
}
std::optional<InternalCause> parseInternalCause(const MekVerification& verification)
{
    switch (verification.IDTDSPID) {
    case BtIdtDspId::none: return std::nullopt;
    case BtIdtDspId::ab_end: return InternalCause::abnormalEnd;
    case BtIdtDspId::ab_sys_inspect: return InternalCause::sysInspect;
    case BtIdtDspId::ab_sys_confirm: return InternalCause::sysConfirm;
    case BtIdtDspId::ab_keys_nodetect: return InternalCause::keysNoDetect;
    case BtIdtDspId::ab_battstatus: return InternalCause::abnormalButteryStatus;
    case BtIdtDspId::ab_conn_batt: return InternalCause::abnormalConnectBattery;
    case BtIdtDspId::ab_keys_incar: return InternalCause::abnormalKeyInCar;
    }
    return std::nullopt;
}

std::optional<InternalCause> parseInternalCause(const MekCsrReq& req)
{
    // Screens of the normal sequence, and the vehicle's own background and restart halts, name no cause.
    switch (req.MEKDSPID) {
    case BtMekDspId::halt_btloss: return InternalCause::haltReqBtLoss;
    case BtMekDspId::halt_outarea: return InternalCause::outArea;
    case BtMekDspId::halt_opendoor: return InternalCause::openDoor;
    case BtMekDspId::halt_actpksb: return InternalCause::actPksb;
    case BtMekDspId::halt_bydrive: return InternalCause::byDrive;
    case BtMekDspId::halt_smart_ope: return InternalCause::smartOpe;
    case BtMekDspId::halt_canloss: return InternalCause::canLoss;
    case BtMekDspId::stop_lowbattery: return InternalCause::lowBattery;
    case BtMekDspId::halt_smartkey_on_vehicle: return InternalCause::keyInCar;
    case BtMekDspId::halt_seat_belt_on: return InternalCause::beltOn;
    case BtMekDspId::halt_charging_plug: return InternalCause::plugConnect;
    case BtMekDspId::halt_obstacle: return InternalCause::obstacle;
    case BtMekDspId::halt_door_unlock: return InternalCause::doorUnlock;
    case BtMekDspId::halt_route_lost: return InternalCause::routeLost;
    case BtMekDspId::stop_user_self: return InternalCause::userSelf;
    case BtMekDspId::stop_user_drive: return InternalCause::userDrive;
    case BtMekDspId::stop_timeout_control: return InternalCause::timeoutControl;
    case BtMekDspId::stop_lose_path: return InternalCause::losePath;
    case BtMekDspId::stop_vehicle_failout: return InternalCause::vehicleFailOut;
    case BtMekDspId::stop_brk_failout: return InternalCause::usageProhibited;
    case BtMekDspId::stop_camera_dirt: return InternalCause::cameraDart;
    case BtMekDspId::stop_verify_failout: return InternalCause::verifyFailOut;
    case BtMekDspId::stop_noselectable_plan: return InternalCause::noSpace;
    case BtMekDspId::stop_apsw: return InternalCause::apswPush;
    case BtMekDspId::stop_pvm_sw: return InternalCause::pvmCancel;
    case BtMekDspId::stop_sonar_dirt: return InternalCause::sonarDart;
    case BtMekDspId::stop_steep_slope: return InternalCause::steepSlope;
    case BtMekDspId::stop_outside_temperature: return InternalCause::temperatureLow;
    case BtMekDspId::stop_overspeed: return InternalCause::overSpeed;
    case BtMekDspId::stop_non_start_ig_on: return InternalCause::failFlag;
    case BtMekDspId::stop_mirror_deployment: return InternalCause::failMirror;
    case BtMekDspId::stop_smart_cancel: return InternalCause::smartCancel;
    case BtMekDspId::stop_brake_on: return InternalCause::brekeComplete;
    case BtMekDspId::stop_brake_on_timeout: return InternalCause::breakTimeout;
    case BtMekDspId::cannot_start_system_fail: return InternalCause::cannotStartVehicleFailOut;
    case BtMekDspId::cannot_start_currently_unavailable: return InternalCause::cannotStartUsageProhibited;
    case BtMekDspId::cannot_start_illegal_start: return InternalCause::wrongWay;
    case BtMekDspId::cannot_start_smart_cancel: return InternalCause::cannotStartSmartCancel;
    case BtMekDspId::csr_communication_blackout: return InternalCause::stopBtOff;
    case BtMekDspId::csr_counter_error: return InternalCause::stopCounterAnomaly;
    case BtMekDspId::csr_checksum_error_confirmation: return InternalCause::stopChecksumAnomaly;
    case BtMekDspId::csr_checksum_error: return InternalCause::haltChecksumAnomaly;
    default: return std::nullopt;
    }
}

} // namespace tolvane
