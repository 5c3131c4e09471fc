#pragma once

#include "platform/engine/render/Color.h"
#include "platform/json/AssetReader.h"

namespace Vorn::Tables {

// A colour of a data asset is the engine's colour: four channels from 0 to 1, alpha not
// premultiplied. In an asset file it is "#RRGGBB", "#RRGGBBAA" or an array of four numbers
// [r, g, b, a].
using Color = Platform::Engine::Color;

}  // namespace Vorn::Tables

template <>
struct Vorn::Json::AssetCodec<Vorn::Tables::Color> {
    static bool Read(const Value& json, Vorn::Tables::Color& color, AssetReader& reader);
};
