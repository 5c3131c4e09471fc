#pragma once

#include "platform/json/Record.h"
#include "tables/CharacterData.h"
#include "tables/Color.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// One territory: its name on the world map, its pictures (sprite and texture names), the colour
// laid over it and its five characters in position order.
struct TerritoryLevelData {
    // The five characters every territory has.
    static constexpr size_t CharacterCount = 5;

    std::string TerritoryLevel;
    std::string _slotMachineBackgroundTexture;
    Color _overlayColor;
    std::string _mapLocationSprite;
    std::vector<CharacterData> Characters;

    VORN_FIELDS(TerritoryLevelData, TerritoryLevel, _slotMachineBackgroundTexture, _overlayColor, _mapLocationSprite,
                Characters)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (TerritoryLevel.empty()) reader.FailAt("TerritoryLevel", "must name the territory");
        if (Characters.size() != CharacterCount) reader.FailAt("Characters", "must hold exactly 5 characters");
    }
};

}  // namespace Vorn::Tables
