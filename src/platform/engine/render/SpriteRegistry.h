#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vorn::Platform::Engine {

// The sprites and materials of the application, looked up by name. One registry lives as long as
// the engine; scene code passes it to the images it builds.
//
// A name that is not registered is logged as a warning ("Sprite not found: {0}", "Material not
// found: {0}") and answered with the placeholder (a magenta/black checker), so a missing asset
// is visible on screen and never a crash. The placeholder is always registered as "placeholder";
// the "default" material is always there.
class SpriteRegistry {
public:
    SpriteRegistry();

    // Adds or replaces a sprite under its own name.
    void Add(SpritePtr sprite);
    void Add(std::string name, Texture texture);
    // Registers the same sprite under a second name (a symbol set's name for a shared picture).
    // The alias shows the sprite under the alias's name. Returns false when the target is absent.
    bool AddAlias(std::string alias, std::string_view existing);

    bool Has(std::string_view name) const;
    // The sprite, or the placeholder (with a warning) when none has that name.
    SpritePtr Get(std::string_view name) const;
    // The sprite or null, without any log line.
    SpritePtr Find(std::string_view name) const;
    const SpritePtr& Placeholder() const { return _placeholder; }
    std::vector<std::string> Names() const;

    void AddMaterial(Material material);
    // The material, or nullptr (with a warning) when none has that name.
    const Material* GetMaterial(std::string_view name) const;
    const Material& DefaultMaterial() const { return *_defaultMaterial; }

    // The magenta/black checker drawn for anything missing; 8 squares across.
    static Texture MakeCheckerTexture(int size = 64);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpritePtr, Hash, std::equal_to<>> _sprites;
    std::unordered_map<std::string, std::unique_ptr<Material>, Hash, std::equal_to<>> _materials;
    SpritePtr _placeholder;
    const Material* _defaultMaterial = nullptr;
};

}  // namespace Vorn::Platform::Engine
