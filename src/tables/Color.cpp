/*
 * Reads a colour from an asset's JSON, given either as a hex string or as an array of four
 * channels. Each failure is reported to the reader and returns false before color is written, so
 * the caller's value stays as it was.
 */
#include "tables/Color.h"

#include <array>
#include <string>

bool Vorn::Json::AssetCodec<Vorn::Tables::Color>::Read(const Value& json, Vorn::Tables::Color& color,
                                                       AssetReader& reader) {
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        auto parsed = Platform::Engine::Color::FromHex(text);
        if (!parsed) {
            reader.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
            return false;
        }
        color = *parsed;
        return true;
    } else if (json.is_array()) {
        if (json.size() != 4) {
            reader.Fail("expected four channels [r, g, b, a], got " + std::to_string(json.size()));
            return false;
        }
        for (size_t i = 0; i < 4; ++i) {
            // The range is tested as a double, before narrowing: 1.00000001 is refused here,
            // though as a float it would round to 1. The negated test also refuses NaN.
            if (!json[i].is_number() || !(json[i].get<double>() >= 0.0 && json[i].get<double>() <= 1.0)) {
                reader.Fail("channel " + std::to_string(i) + " must be a number from 0 to 1");
                return false;
            }
            channels[i] = json[i].get<float>();
        }
    } else {
        reader.Fail("expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
        return false;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
