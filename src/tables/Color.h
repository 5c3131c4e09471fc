#pragma once

#include "platform/json/AssetReader.h"

namespace Vorn::Tables {

// A colour of a data asset: four channels from 0 to 1, alpha not premultiplied. In an asset file
// it is "#RRGGBB", "#RRGGBBAA" or an array of four numbers [r, g, b, a].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    VORN_FIELDS(Color, r, g, b, a)
};

}  // namespace Vorn::Tables

template <>
struct Vorn::Json::AssetCodec<Vorn::Tables::Color> {
    static bool Read(const Value& json, Vorn::Tables::Color& color, AssetReader& reader);
};
