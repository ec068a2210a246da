#include "Internal/Model/InternalCause.h"

#include "Internal/Model/BtIdtDspId.h"
#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekVerification.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

// Where the cause is on the wire: the display id the vehicle names it with, in its control-state
// request or its verification message, if any, and the display id the phone echoes for it.
struct CauseWire {
    std::optional<BtMekDspId> request;
    std::optional<BtIdtDspId> verification;
    BtMekDspId echo;
};

struct CauseProperties {
    int64_t priority;
    CauseId causeId;
    std::optional<RequiredDisplayId> displayId;
    CauseWire wire;
};

// The words of the list's last two columns.
namespace row {
using enum BtMekDspId;
using enum BtIdtDspId;
constexpr std::optional<RequiredDisplayId> neither;
constexpr auto HALT = RequiredDisplayId::HALT;
constexpr auto STOP = RequiredDisplayId::STOP;

constexpr CauseWire sent(BtMekDspId id)
{
    return {.request = id, .verification = std::nullopt, .echo = id};
}

constexpr CauseWire verified(BtIdtDspId id)
{
    return {.request = std::nullopt, .verification = id, .echo = BtMekDspId::def};
}

constexpr CauseWire echoed(BtMekDspId id)
{
    return {.request = std::nullopt, .verification = std::nullopt, .echo = id};
}

// One row per case, in case order.
constexpr auto kProperties = std::to_array<CauseProperties>({
#define TOLVANE_CASE(name, priority, causeId, displayId, wire) {priority, CauseId::causeId, displayId, wire},
    TOLVANE_INTERNAL_CAUSES(TOLVANE_CASE)
#undef TOLVANE_CASE
});
} // namespace row

using row::kProperties;

// Every public cause is some internal cause's, so that a new one is read from the wire or found.
constexpr bool everyCauseIdHasARow()
{
    for (CauseId id : foundation::allCases<CauseId>())
        if (std::ranges::count(kProperties, id, &CauseProperties::causeId) == 0)
            return false;
    return true;
}
static_assert(everyCauseIdHasARow(), "every CauseId is the public id of a row of TOLVANE_INTERNAL_CAUSES");

// The cause each byte value of a wire field names, from the rows; a display id that two rows claim
// fails the build.
template <class Id>
constexpr std::array<std::optional<InternalCause>, 256> causesNamedBy(std::optional<Id> CauseWire::*field)
{
    std::array<std::optional<InternalCause>, 256> causes{};
    for (InternalCause cause : foundation::allCases<InternalCause>()) {
        const auto& id = kProperties[static_cast<size_t>(cause)].wire.*field;
        if (!id)
            continue;
        auto& named = causes[foundation::rawValue(*id)];
        if (named)
            throw "two causes are named by one display id";
        named = cause;
    }
    return causes;
}

static_assert(foundation::hasByteRaw<BtMekDspId> && foundation::hasByteRaw<BtIdtDspId>);
constexpr auto kCausesByRequest = causesNamedBy(&CauseWire::request);
constexpr auto kCausesByVerification = causesNamedBy(&CauseWire::verification);

const CauseProperties& propertiesOf(InternalCause cause)
{
    return kProperties[static_cast<size_t>(cause)];
}

// The cause the byte value of a wire field names; a value from outside the enumeration names none.
template <class Id>
std::optional<InternalCause> causeNamedBy(const std::array<std::optional<InternalCause>, 256>& causes, Id id)
{
    const auto raw = foundation::rawValue(id);
    return std::cmp_less(raw, causes.size()) ? causes[raw] : std::nullopt;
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

BtMekDspId echoedDisplayId(InternalCause cause)
{
    return propertiesOf(cause).wire.echo;
}

std::optional<InternalCause> parseInternalCause(const MekVerification& verification)
{
    return causeNamedBy(kCausesByVerification, verification.IDTDSPID);
}

std::optional<InternalCause> parseInternalCause(const MekCsrReq& req)
{
    // Screens of the normal sequence, and the vehicle's own background and restart halts, name no cause.
    return causeNamedBy(kCausesByRequest, req.MEKDSPID);
}

} // namespace tolvane
