/*
 * Finds the display id that, read by tolvane's own cause parser, gives a cause with the requested
 * name and the wanted halt or stop display. Every request display id is tried first, then every
 * verification display id. An Interruption built this way carries the matching id, with the other
 * field left at its default.
 */
#include "vehicle-sim/Interruption.h"

#include "Internal/Model/CaseName.h"
#include "Internal/Model/InternalCause.h"
#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekVerification.h"

namespace vehiclesim {
namespace {

using tolvane::RequiredDisplayId;

bool names(const std::optional<tolvane::InternalCause>& cause, std::string_view causeName)
{
    // No parsed cause never matches.
    return cause && tolvane::caseName(tolvane::causeId(*cause)) == causeName;
}

} // namespace

std::optional<Interruption> interruptionFor(InterruptionKind kind, std::string_view causeName)
{
    const RequiredDisplayId wanted = kind == InterruptionKind::halt ? RequiredDisplayId::HALT : RequiredDisplayId::STOP;
    // Request ids come first, so a cause reachable through both messages uses the request, and its
    // verification id stays empty.
    for (const auto id : foundation::allCases<tolvane::BtMekDspId>()) {
        const auto cause = tolvane::parseInternalCause(tolvane::MekCsrReq{.MEKDSPID = id});
        if (names(cause, causeName) && tolvane::displayId(*cause) == wanted)
            return Interruption{.kind = kind, .causeName = std::string(causeName), .requestDisplayId = id, .verificationDisplayId = {}};
    }
    for (const auto id : foundation::allCases<tolvane::BtIdtDspId>()) {
        const auto cause = tolvane::parseInternalCause(tolvane::MekVerification{.IDTDSPID = id, .IDTBTRQ = std::nullopt});
        if (names(cause, causeName) && tolvane::displayId(*cause) == wanted)
            return Interruption{.kind = kind, .causeName = std::string(causeName), .requestDisplayId = tolvane::BtMekDspId::def,
                                .verificationDisplayId = id};
    }
    return std::nullopt;
}

std::optional<Interruption> interruptionOnLinkLoss(Manoeuvre::Phase phase)
{
    // Only a link lost while the car operates halts it, with BT_LOSS. In any other phase there is
    // no interruption.
    if (phase != Manoeuvre::Phase::operating)
        return std::nullopt;
    return interruptionFor(InterruptionKind::halt, "BT_LOSS");
}

} // namespace vehiclesim
