/*
 * Main-loop store for decoded vehicle records. Each update function forwards its record to the
 * subscribers of the matching subject, and the control-state request also feeds the
 * counter-movement window. initParam returns every flag and the window to their start values and
 * publishes a default record of each kind.
 */
#include "Internal/Model/WillArbitrateData.h"

namespace tolvane {

rx::Publisher<MekDetect> WillArbitrateData::detect() const
{
    loopChecker_.check(typeid(*this));
    return detect_.publisher();
}

rx::Publisher<MekVerification> WillArbitrateData::verification() const
{
    loopChecker_.check(typeid(*this));
    return verification_.publisher();
}

rx::Publisher<MekCsrReq> WillArbitrateData::req() const
{
    loopChecker_.check(typeid(*this));
    return req_.publisher();
}

rx::Publisher<MekInfo> WillArbitrateData::info() const
{
    loopChecker_.check(typeid(*this));
    return info_.publisher();
}

rx::Publisher<MekAbnormal> WillArbitrateData::abnormal() const
{
    loopChecker_.check(typeid(*this));
    return abnormal_.publisher();
}

bool WillArbitrateData::isUpdateLastTenCounter() const
{
    loopChecker_.check(typeid(*this));
    // True when at least 3 of the last 10 transitions moved. With 10 seen and 2 moved it is false,
    // even though isUpdateCounter may already be true.
    return lastTenUpdateCounter_.moves() >= kMovesToCountAsUpdating;
}

void WillArbitrateData::updateDetectData(const MekDetect& record)
{
    loopChecker_.check(typeid(*this));
    detect_.send(record);
}

void WillArbitrateData::updateVerificationData(const MekVerification& record)
{
    loopChecker_.check(typeid(*this));
    verification_.send(record);
}

void WillArbitrateData::updateCsrRequestData(const MekCsrReq& record)
{
    loopChecker_.check(typeid(*this));
    MekCsrReq marked = record;
    marked.isCntFixing = false;
    // The first record after a reset has nothing to compare with and adds no transition.
    if (prevCounter_) {
        const bool moved = record.MEKCNT != *prevCounter_;
        lastTenUpdateCounter_.push(moved);
        if (moved)
            isUpdateCounter_ = true;
        // A request whose counter equals the previous one is marked as fixed. isUpdateCounter_ is
        // set only here and stays set until a setter or initParam clears it.
        marked.isCntFixing = !moved;
    }
    // The subscribers run here and already see the updated window.
    req_.send(marked);
    prevCounter_ = record.MEKCNT;
}

void WillArbitrateData::updateInfoData(const MekInfo& record)
{
    loopChecker_.check(typeid(*this));
    info_.send(record);
}

void WillArbitrateData::updateAbnormalData(const MekAbnormal& record)
{
    loopChecker_.check(typeid(*this));
    abnormal_.send(record);
}

void WillArbitrateData::initParam()
{
    loopChecker_.check(typeid(*this));
    prevCounter_.reset();
    waitingInitialReceived_ = false;
    isReceivedParkOutFlag_ = false;
    isUpdateCounter_ = false;
    isInterrupt_ = false;
    isForward_.reset();
    isProccesingToActivation_ = false;
    haltBackgroundFlg_ = false;
    lastTenUpdateCounter_.clear();
    // The received-byte buffer is cleared through its lock, like every other access to it.
    recivedDataBuffer_.withLock([](foundation::Bytes& buffer) { buffer.clear(); });
    // Default records go straight to the subjects, so the default request adds no counter
    // transition and leaves prevCounter_ empty.
    detect_.send(MekDetect());
    verification_.send(MekVerification());
    req_.send(MekCsrReq());
    info_.send(MekInfo());
    abnormal_.send(MekAbnormal());
}

} // namespace tolvane
