#pragma once

#include "platform/json/Record.h"
#include "tables/ISymbolHelper.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// The symbol set as a data asset: the names of every symbol sprite, each once.
class SymbolHelper final : public ISymbolHelper {
public:
    std::vector<std::string> Sprites;

    VORN_FIELDS(SymbolHelper, Sprites)

    const std::vector<std::string>& GetSprites() const override { return Sprites; }
    const std::string* GetSprite(const std::string& name) const override;
    const std::string* GetSprite(int32_t id) const override;

    // A symbol listed twice could fill two reels of one combination with the same picture.
    template <typename Reader>
    void Validate(Reader& reader) const {
        if (Sprites.empty()) reader.FailAt("Sprites", "must hold at least one symbol");
        for (size_t i = 0; i < Sprites.size(); ++i) {
            if (Sprites[i].empty()) reader.FailAt("Sprites[" + std::to_string(i) + "]", "must not be empty");
            for (size_t j = 0; j < i; ++j)
                if (Sprites[j] == Sprites[i])
                    reader.FailAt("Sprites[" + std::to_string(i) + "]", "\"" + Sprites[i] + "\" is listed twice");
        }
    }
};

}  // namespace Vorn::Tables
