#pragma once

#include "platform/json/Record.h"
#include "tables/GameResources.h"

#include <cstdint>
#include <string>

namespace Vorn::Model {

// An amount of one resource to pay out. The two public fields decompose with a structured
// binding: `auto [resource, payout] = p;`. A default payout is { Coin, 0 }.
struct ResourcePayout {
    GameResources Resource = GameResources::Coin;
    int32_t Payout = 0;

    constexpr ResourcePayout() = default;
    constexpr ResourcePayout(GameResources resource, int32_t payout) : Resource(resource), Payout(payout) {}

    // The payout that pays nothing: { None, 0 }.
    static constexpr ResourcePayout None() { return {GameResources::None, 0}; }

    // "{payout} {resource name}", e.g. "500 Coin". A value outside the enumeration shows its number.
    std::string ToString() const;

    constexpr bool operator==(const ResourcePayout&) const = default;

    VORN_FIELDS(ResourcePayout, Resource, Payout)
};

}  // namespace Vorn::Model
