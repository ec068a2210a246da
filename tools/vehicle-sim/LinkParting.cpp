#include "vehicle-sim/LinkParting.h"

namespace vehiclesim {

void LinkParting::heard(tolvane::BtSmpAct act)
{
    operationOff_ = act == tolvane::BtSmpAct::off;
    operationWasOn_ = operationWasOn_ || !operationOff_;
}

LinkParting::Parting LinkParting::parting(bool byThePhone) const
{
    // A phone that finished closes with a reset as often as not (what it left unread), or the unit's
    // next message finds it gone; one that goes while its operation is on has lost the link, however
    // it closes.
    if (byThePhone && operationOff_)
        return Parting::sessionEnded;
    return operationWasOn_ ? Parting::linkLost : Parting::noRun;
}

const char* LinkParting::describe(Parting parting)
{
    switch (parting) {
    case Parting::sessionEnded:
        return " after switching its operation off";
    case Parting::linkLost:
        return " with its operation on";
    case Parting::noRun:
        return " before its operation was on";
    }
    return "";
}

} // namespace vehiclesim
