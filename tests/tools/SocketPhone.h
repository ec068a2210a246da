#pragma once

#include "Internal/Model/FrameCutter.h"
#include "Internal/Model/MekCsrReq.h"
#include "Internal/Model/MekVerification.h"
#include "Internal/Model/OperationMessageEncoder.h"
#include "Internal/Model/VehicleMessageDecoder.h"
#include "foundation/VirtualTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A phone made of a plain socket, so that a test chooses what it says and how it hangs up.
class SocketPhone {
public:
    explicit SocketPhone(const std::string& socketPath)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~SocketPhone()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SocketPhone(const SocketPhone&) = delete;
    SocketPhone& operator=(const SocketPhone&) = delete;

    bool isConnected() const { return connected_; }

    void send(const tolvane::SmpOperation& operation) { sendBytes(tolvane::OperationMessageEncoder::encodingOperationCode(operation)); }
    // The message with the car's newest counter in it, as the program echoes it.
    void sendEchoing(tolvane::SmpOperation operation)
    {
        read();
        operation.smpcnt = requests_.empty() ? 0 : static_cast<uint32_t>(requests_.back().MEKCNT);
        send(operation);
    }
    void sendBytes(const foundation::Bytes& bytes)
    {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }

    // Reads what the unit sent; the display id of its newest control-state request, if one came.
    std::optional<tolvane::BtMekDspId> readLatestDisplay()
    {
        read();
        if (requests_.empty())
            return std::nullopt;
        return requests_.back().MEKDSPID;
    }

    // Everything the unit sent on this link, in order.
    const std::vector<tolvane::MekCsrReq>& requestsRead()
    {
        read();
        return requests_;
    }
    const std::vector<tolvane::MekVerification>& verificationsRead()
    {
        read();
        return verifications_;
    }

    // The unit hung up: everything it sent has been read and the end came after.
    bool unitHungUp()
    {
        read();
        return hungUp_;
    }

    // Closes the socket; what the unit sent and this phone never read makes the unit's read fail
    // with a reset instead of reading the end of the stream.
    void close()
    {
        ::close(fd_);
        fd_ = -1;
    }

private:
    void read()
    {
        uint8_t buffer[4096];
        ssize_t count = -1;
        while (fd_ >= 0 && (count = ::read(fd_, buffer, sizeof buffer)) > 0) {
            const auto cut = tolvane::FrameCutter::appendAndCut(pending_, std::span<const uint8_t>(buffer, static_cast<size_t>(count)));
            for (const std::span<const uint8_t> frame : cut.frames) {
                const auto decoded = tolvane::VehicleMessageDecoder::decodeReqestCode(frame, true);
                if (!decoded.record)
                    continue;
                if (const auto* request = std::get_if<tolvane::MekCsrReq>(&*decoded.record))
                    requests_.push_back(*request);
                if (const auto* verification = std::get_if<tolvane::MekVerification>(&*decoded.record))
                    verifications_.push_back(*verification);
            }
        }
        // The end of the stream, or a reset when the unit hung up with what was sent to it unread.
        hungUp_ = hungUp_ || (fd_ >= 0 && (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)));
    }

    int fd_ = -1;
    bool hungUp_ = false;
    bool connected_ = false;
    foundation::Bytes pending_;
    std::vector<tolvane::MekCsrReq> requests_;
    std::vector<tolvane::MekVerification> verifications_;
};

// The program's start and, once the car has offered its plan in answer, its choice of that plan.
inline void startAndChoosePlan(SocketPhone& phone, foundation::VirtualTime& time, tolvane::BtSmpSelMd plan = tolvane::BtSmpSelMd::parkplan0)
{
    phone.sendEchoing({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::start});
    time.advance(0.15);
    phone.sendEchoing({.act = tolvane::BtSmpAct::on, .btn = tolvane::BtSmpBtn::longpress, .sel = plan});
    time.advance(0.05);
}

// A finger on the control for `seconds`, the program's message every 50 ms.
inline void holdTheControl(SocketPhone& phone, foundation::VirtualTime& time, double seconds)
{
    for (int message = 0; message < static_cast<int>(seconds * 20 + 0.5); ++message) {
        phone.sendEchoing({.act = tolvane::BtSmpAct::on, .x = 120, .y = 640});
        time.advance(0.05);
    }
}
