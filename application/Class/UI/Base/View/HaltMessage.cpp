/*
 * Maps each HALT cause to its alert texts, style, button set and statistics keys in one constexpr
 * table, and looks rows up by cause. At compile time it checks that the table matches exactly the
 * causes whose HALT raises an alert. The interruption alert's setHaltTexts reads one row to fill
 * its pop-up.
 */
#include "Class/UI/Base/View/HaltMessage.h"

#include "Class/Model/CauseTable.h"

#include "R.h"

#include <algorithm>
#include <iterator>

namespace tolvane::app {
namespace {

namespace text = R::string::localizable;
using enum CustomAlertControlerStyle;
using Buttons = HaltMessage::Buttons;
using Moment = HaltMessage::StatisticsMoment;

// Statistics key shared by three rows whose OK buttons report the same event.
constexpr std::string_view inVehicleOk = "tirmalunesko/qingzaicheneishedingmubiaobocheweizhi/alert/queding";

// Has the same shape as the generated text functions so it can sit in the message column; it
// ignores the languages and returns one fixed text.
std::string keyNotDetectedMessage(const std::vector<std::string>&)
{
    return "未在车辆附近检测到智能钥匙，\n请靠近车辆";
}

// Fields in order: cause, title, message, style, buttons, OK statistics key, appearance statistics
// key, and the moment the appearance is reported. A nullopt style keeps the alert's current style.
// For buttons, given keeps the actions already added, okOnly replaces them with one OK button, and
// none removes them. Omitted fields take the member defaults.
constexpr HaltMessage haltMessages[] = {
    {CauseId::BT_LOSS, text::Interrupt_Communicationdisrupted_FactorMessage, text::Interrupt_Communicationdisrupted_CopingMessage,
     alertUpDown, Buttons::okOnly, "tirmalunesko/yucheliangtongxunzhongduan/alert/queding"},
    {CauseId::OUT_AREA, text::Interrupt_Halt_Outarea_FactorMessage, text::Interrupt_Halt_Outarea_CopingMessage, alertUpDown,
     Buttons::okOnly, inVehicleOk},
    {CauseId::OPEN_DOOR, text::Interrupt_Halt_Opendoor_FactorMessage, text::Interrupt_Halt_Opendoor_CopingMessage, alertUpDown, Buttons::given},
    {CauseId::ACT_PKSB, text::Interrupt_Halt_Actpksb_FactorMessage, text::Interrupt_Halt_Actpksb_CopingMessage, alertUpDown, Buttons::given},
    {CauseId::BY_DRIVE, text::Interrupt_Halt_Bydrive_FactorMessage, text::Interrupt_Halt_Bydrive_CopingMessage, alertUpDown, Buttons::given},
    {CauseId::SMART_OPE, text::Interrupt_Halt_Smart_Ope_FactorMessage, text::Interrupt_Halt_Smart_Ope_CopingMessage, alertUpDown,
     Buttons::given},
    // The statistics key of this row has no "/alert/" part; the host's reports expect it so.
    {CauseId::CAN_LOSS, text::Interrupt_Halt_Btloss_FactorMessage, text::Interrupt_Halt_Btloss_CopingMessage, alert, Buttons::okOnly,
     "tirmalunesko/qingxiedaizhinengyaoshixiachebingguanbichemen/queding"},
    {CauseId::KEY_IN_CAR, text::Interrupt_Halt_Smartkey_On_Vehicle_FactorMessage, text::Interrupt_Halt_Smartkey_On_Vehicle_CopingMessage,
     alertUpDown, Buttons::given},
    {CauseId::BELT_ON, text::Interrupt_Halt_Seat_Belt_On_FactorMessage, text::Interrupt_Halt_Seat_Belt_On_CopingMessage, alertUpDown,
     Buttons::given, {}, "tirmalunesko/anquandaihaiweijiekaitirmaluneskoyizanting/alert/tuichu"},
    {CauseId::PLUG_CONNECT, text::Interrupt_Halt_Charging_Plug_FactorMessage, text::Interrupt_Halt_Charging_Plug_CopingMessage, alertUpDown,
     Buttons::given},
    {CauseId::OBSTACLE, text::Interrupt_Halt_Obstacle_FactorMessage, text::Interrupt_Halt_Obstacle_CopingMessage, alertUpDown, Buttons::given},
    {CauseId::DOOR_UNLOCK, text::Interrupt_Halt_Door_Unlock_FactorMessage, text::Interrupt_Halt_Door_Unlock_CopingMessage, alertUpDown,
     Buttons::given, {}, "tirmalunesko/jiancedaochewaiyouqitacaozuo/alert/tuichu"},
    {CauseId::ROUTE_LOST, text::Interrupt_Halt_Route_Lost_FactorMessage, text::Interrupt_Halt_Route_Lost_CopingMessage, alertUpDown,
     Buttons::given},
    {CauseId::WRONG_WAY, text::Interrupt_StopIgonReadyon_FactorMessage, text::Interrupt_StopIgonReadyon_CopingMessage, alertUpDown,
     Buttons::okOnly, inVehicleOk},
    {CauseId::COUNTER_ANOMALY, text::Interrupt_Fixedclearsonercounter_FactorMessage, text::Interrupt_Fixedclearsonercounter_CopingMessage,
     std::nullopt, Buttons::none},
    {CauseId::CHECKSUM_ANOMALY, text::Interrupt_Checksum_FactorMessage, text::Interrupt_Checksum_CopingMessage, std::nullopt, Buttons::given},
    // The title is the wrong-way one; kept, since the texts are shipped that way.
    {CauseId::KEYS_NO_DETECT, text::Interrupt_StopIgonReadyon_FactorMessage, keyNotDetectedMessage, alertUpDown, Buttons::okOnly, inVehicleOk},
    {CauseId::ABNORMAL_CONNECT_BATTERY, text::Interrupt_Ab_Conn_Batt_FactorMessage, text::Interrupt_Ab_Conn_Batt_CopingMessage, alertUpDown,
     Buttons::given},
    {CauseId::ABNORMAL_KEY_IN_CAR, text::Interrupt_Ab_Keys_Incar_FactorMessage, text::Interrupt_Ab_Keys_Incar_CopingMessage, std::nullopt,
     Buttons::given},
    {CauseId::BT_OFF, text::Interrupt_Bluetoothoff_FactorMessage, text::Interrupt_Bluetoothoff_CopingMessage, std::nullopt, Buttons::given, {},
     "tirmalunesko/xuyaoshiyonglanyaquanxian/alert/queding", Moment::beforeTexts},
    {CauseId::DCUCSRER_INTERRUPT, text::Interrupt_CsrSignalError_FactorMessage, text::Interrupt_CsrSignalError_CopingMessage, std::nullopt,
     Buttons::given},
    {CauseId::DCUIDTER_INTERRUPT, text::Interrupt_AvSignalError_FactorMessage, text::Interrupt_AvSignalError_CopingMessage, std::nullopt,
     Buttons::given},
};

// A cause whose HALT raises an alert has its texts here, once; no other cause has texts.
constexpr bool everyAlertHasItsTexts()
{
    // Runs during constant evaluation. For every cause, the rows naming it must number exactly one
    // when haltPriority gives the cause a priority, and zero otherwise. A duplicate row, a missing
    // row, or a row for a cause without a halt alert therefore stops the build.
    for (CauseId cause : foundation::allCases<CauseId>()) {
        const auto rows = std::ranges::count(haltMessages, cause, &HaltMessage::cause);
        if (rows != (haltPriority(cause) ? 1 : 0))
            return false;
    }
    return true;
}
static_assert(everyAlertHasItsTexts(), "a cause with a halt priority has one row of texts here, and no other cause has one");

} // namespace

const HaltMessage* haltMessage(CauseId cause)
{
    // Linear search over the table; a cause with no row gives nullptr, and the check above limits
    // such causes to those whose HALT raises no alert.
    const auto row = std::ranges::find(haltMessages, cause, &HaltMessage::cause);
    return row == std::end(haltMessages) ? nullptr : &*row;
}

} // namespace tolvane::app
