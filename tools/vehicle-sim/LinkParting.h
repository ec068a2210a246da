#pragma once

#include "Internal/Model/BtSmpAct.h"

namespace vehiclesim {

// What the phone said of its operation on one link, and so how that link's end leaves the car's
// session: a session that ends, by the car or by the phone hanging up after it switched its
// operation off, forgets the manoeuvre and any stop; a link lost any other way keeps the car where
// it was, unless the operation was never on over it (a phone on the terms, a connection that said
// nothing the car reads): that link carried no run, and its end changes nothing.
class LinkParting {
public:
    enum class Parting { linkLost, sessionEnded, noRun };

    void heard(tolvane::BtSmpAct act);
    // The phone's latest operation had it off: it finished, or never started.
    bool operationOff() const { return operationOff_; }
    // How the link parts when the car does not end the session itself.
    Parting parting(bool byThePhone) const;
    // The log's words for a phone's hang-up that parts so.
    static const char* describe(Parting parting);

private:
    bool operationOff_ = false;
    bool operationWasOn_ = false;
};

} // namespace vehiclesim
