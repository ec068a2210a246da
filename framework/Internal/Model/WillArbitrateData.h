/*
 * Holds the received vehicle state the framework arbitrates on: one pass-through subject per
 * record kind, run flags that other models read and write, a guarded buffer of received bytes, and
 * a 10-transition window of whether the control-state counter moved. The publisher and update
 * functions check the main loop, but the inline flag accessors do no loop check.
 */
#pragma once

#include "Internal/Model/IWillArbitrateData.h"
#include "foundation/LoopChecker.h"
#include "rx/Subject.h"

#include <bit>
#include <cstdint>

namespace tolvane {

class WillArbitrateData final : public IWillArbitrateData {
public:
    // The window of counter transitions that isUpdateLastTenCounter() looks at.
    static constexpr size_t kCounterWindow = 10;
    // The number of moves within the window needed for isUpdateLastTenCounter() to report true.
    static constexpr size_t kMovesToCountAsUpdating = 3;

    // The last kCounterWindow transitions between control-state requests, each one bit: whether the
    // counter moved. Kept in bits since every request passes through it.
    class CounterMoves {
    public:
        void push(bool moved)
        {
            // Shifts the window left, puts the new transition in bit 0 and masks to 10 bits so the
            // oldest falls out. For example, 0b1000000001 plus a move gives 0b0000000011, two
            // moves.
            bits_ = static_cast<uint16_t>(((bits_ << 1) | uint16_t{moved}) & kWindowBits);
            // size_ stops at kCounterWindow, so it counts transitions seen only until the window
            // is full.
            if (size_ < kCounterWindow)
                ++size_;
        }
        size_t moves() const { return static_cast<size_t>(std::popcount(bits_)); }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        void clear() { *this = {}; }

    private:
        // This mask is 1023 for a 10-wide window, and the window must fit within the 16 bits of
        // bits_.
        static constexpr uint16_t kWindowBits = (1u << kCounterWindow) - 1;
        uint16_t bits_ = 0;
        size_t size_ = 0;
    };

    rx::Publisher<MekDetect> detect() const override;
    rx::Publisher<MekVerification> verification() const override;
    rx::Publisher<MekCsrReq> req() const override;
    rx::Publisher<MekInfo> info() const override;
    rx::Publisher<MekAbnormal> abnormal() const override;

    bool waitingInitialReceived() const override { return waitingInitialReceived_; }
    void setWaitingInitialReceived(bool value) override { waitingInitialReceived_ = value; }
    bool isReceivedParkOutFlag() const override { return isReceivedParkOutFlag_; }
    void setIsReceivedParkOutFlag(bool value) override { isReceivedParkOutFlag_ = value; }
    bool isUpdateCounter() const override { return isUpdateCounter_; }
    void setIsUpdateCounter(bool value) override { isUpdateCounter_ = value; }
    bool isUpdateLastTenCounter() const override;
    bool isInterrupt() const override { return isInterrupt_; }
    void setIsInterrupt(bool value) override { isInterrupt_ = value; }
    std::optional<bool> isForward() const override { return isForward_; }
    void setIsForward(std::optional<bool> value) override { isForward_ = value; }
    bool isProccesingToActivation() const override { return isProccesingToActivation_; }
    void setIsProccesingToActivation(bool value) override { isProccesingToActivation_ = value; }
    bool haltBackgroundFlg() const override { return haltBackgroundFlg_; }
    void setHaltBackgroundFlg(bool value) override { haltBackgroundFlg_ = value; }
    // Returned by reference; callers go through its lock, as initParam does.
    foundation::Guarded<foundation::Bytes>& recivedDataBuffer() override { return recivedDataBuffer_; }

    void updateDetectData(const MekDetect& record) override;
    void updateVerificationData(const MekVerification& record) override;
    void updateCsrRequestData(const MekCsrReq& record) override;
    void updateInfoData(const MekInfo& record) override;
    void updateAbnormalData(const MekAbnormal& record) override;

    void initParam() override;

    // A read-only view of the window, for callers that need its size or count rather than the
    // thresholded answer.
    const CounterMoves& lastTenUpdateCounter() const { return lastTenUpdateCounter_; }

private:
    // No subscriber is given the record held when it subscribes, so none is held.
    rx::PassthroughSubject<MekDetect> detect_;
    rx::PassthroughSubject<MekVerification> verification_;
    rx::PassthroughSubject<MekCsrReq> req_;
    rx::PassthroughSubject<MekInfo> info_;
    rx::PassthroughSubject<MekAbnormal> abnormal_;
    // The counter of the last control-state request since the reset, the one the next is compared with.
    std::optional<int64_t> prevCounter_;
    bool waitingInitialReceived_ = false;
    bool isReceivedParkOutFlag_ = false;
    bool isUpdateCounter_ = false;
    bool isInterrupt_ = false;
    std::optional<bool> isForward_;
    bool isProccesingToActivation_ = false;
    bool haltBackgroundFlg_ = false;
    // Cleared by initParam, so after a reset the window starts empty and the first request adds
    // nothing.
    CounterMoves lastTenUpdateCounter_;
    foundation::Guarded<foundation::Bytes> recivedDataBuffer_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace tolvane
