/*
 * Maps each Fault to its command-line name and back by linear search over one table built from
 * VEHICLESIM_FAULTS.
 */
#include "vehicle-sim/Fault.h"

#include <array>
#include <utility>

namespace vehiclesim {
namespace {

constexpr auto kFaultsByName = std::to_array<std::pair<Fault, std::string_view>>({
#define VEHICLESIM_CASE(name, text) {Fault::name, text},
    VEHICLESIM_FAULTS(VEHICLESIM_CASE)
#undef VEHICLESIM_CASE
});

} // namespace

std::optional<Fault> faultFromName(std::string_view name)
{
    for (const auto& [fault, text] : kFaultsByName)
        if (text == name)
            return fault;
    return std::nullopt;
}

std::string_view faultName(Fault fault)
{
    for (const auto& [candidate, text] : kFaultsByName)
        if (candidate == fault)
            return text;
    // Reached only for a value outside the list, such as one cast from an integer.
    return "?";
}

} // namespace vehiclesim
