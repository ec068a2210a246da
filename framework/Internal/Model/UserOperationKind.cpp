/*
 * Packs a UserOperationKind into one byte and back. The top three bits give the group, and the low
 * five give a direction's raw value or a request's index. toByte chooses the group from the case
 * type. fromByte splits the byte and rebuilds the case, giving none when the group or the low bits
 * are out of range.
 */
#include "Internal/Model/UserOperationKind.h"

#include <array>
#include <type_traits>
#include <utility>

namespace tolvane {
namespace {

// Example: REQ_START_TOLVANE is variant index 4, so its request index is 4 − 3 = 1 and its byte is
// (3 << 5) | 1 = 0x61. NOTIFY_CANNOT_START gives 4 << 5 = 0x80.
constexpr uint8_t kGroupShift = 5;
constexpr uint8_t kLowBits = 0x1F;

enum Group : uint8_t {
    parkIn = 0,
    parkOut = 1,
    forwardBackward = 2,
    request = 3,
    cannotStart = 4,
};

constexpr uint8_t byteOf(Group group, uint8_t low)
{
    return static_cast<uint8_t>(group << kGroupShift) | low;
}

// The requests and notifications of group 3 are the cases after the three plan cases, up to the
// last case (group 4's), each at its index in the group.
constexpr size_t kFirstRequest = 3;
// 12 alternatives minus the 3 plan cases minus NOTIFY_CANNOT_START leaves 8 requests, so the valid
// low bits in group 3 are 0 to 7.
constexpr size_t kRequestCount = std::variant_size_v<UserOperationKind::Case> - kFirstRequest - 1;

template <size_t... Index>
std::array<UserOperationKind, sizeof...(Index)> requestsAt(std::index_sequence<Index...>)
{
    return {UserOperationKind::Case(std::in_place_index<kFirstRequest + Index>)...};
}

// Built once at static initialisation: one default-built value of each request case, at its index,
// so fromByte can return it by its low bits.
const auto kRequests = requestsAt(std::make_index_sequence<kRequestCount>());

} // namespace

uint8_t UserOperationKind::toByte() const
{
    return std::visit(
        [this](const auto& operation) -> uint8_t {
            using T = std::decay_t<decltype(operation)>;
            // A plan case's direction sits in the low bits, so a direction with a raw value above
            // 31 would spill into the group bits.
            if constexpr (std::is_same_v<T, NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN>)
                return byteOf(parkIn, static_cast<uint8_t>(operation.planDirection));
            else if constexpr (std::is_same_v<T, NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_OUT>)
                return byteOf(parkOut, static_cast<uint8_t>(operation.planDirection));
            else if constexpr (std::is_same_v<T, NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD>)
                return byteOf(forwardBackward, static_cast<uint8_t>(operation.planDirection));
            else if constexpr (std::is_same_v<T, NOTIFY_CANNOT_START>)
                return byteOf(cannotStart, 0);
            else
                return byteOf(request, static_cast<uint8_t>(value.index() - kFirstRequest));
        },
        value);
}

std::optional<UserOperationKind> UserOperationKind::fromByte(uint8_t byte)
{
    const uint8_t low = byte & kLowBits;
    // Shifting right by five leaves 0 to 7, so groups 5 to 7 (bytes 0xA0 and up) reach the default
    // case.
    switch (byte >> kGroupShift) {
    case parkIn:
        if (const auto direction = foundation::fromRaw<PlanParkInDirection>(low))
            return NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN{*direction};
        return std::nullopt;
    case parkOut:
        if (const auto direction = foundation::fromRaw<PlanParkOutDirection>(low))
            return NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_OUT{*direction};
        return std::nullopt;
    case forwardBackward:
        if (const auto direction = foundation::fromRaw<PlanForwardBackwardDirection>(low))
            return NOTIFY_DECIDE_SELECTED_DIRECTION_FORWARD_BACKWARD{*direction};
        return std::nullopt;
    case request:
        // Example: 0x67 gives REQ_CANCEL, index 7, while 0x68 has low bits 8 and gives none.
        if (low < kRequests.size())
            return kRequests[low];
        return std::nullopt;
    case cannotStart:
        if (low == 0)
            return NOTIFY_CANNOT_START{};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace tolvane
