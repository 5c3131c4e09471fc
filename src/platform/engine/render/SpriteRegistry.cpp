/*
 * Keeps sprites and materials by name, with a checker picture for sprites that Get cannot find.
 * Replacing a sprite swaps the shared pointer, so holders keep the old picture; replacing a
 * material overwrites it in place, so holders see the new values.
 */
#include "platform/engine/render/SpriteRegistry.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace Vorn::Platform::Engine {

SpriteRegistry::SpriteRegistry() {
    _placeholder = Sprite::Create("placeholder", MakeCheckerTexture());
    Add(_placeholder);
    AddMaterial({"default", Material::Mode::Normal, Color::White()});
    AddMaterial({"grayscale", Material::Mode::Grayscale, Color::White()});
    AddMaterial({"additive", Material::Mode::Additive, Color::White()});
    // Stays valid when "default" is added again, since AddMaterial assigns into the existing
    // object.
    _defaultMaterial = _materials.find("default")->second.get();
}

void SpriteRegistry::Add(SpritePtr sprite) {
    if (!sprite) return;
    std::string name = sprite->Name();
    _sprites[std::move(name)] = std::move(sprite);
}

void SpriteRegistry::Add(std::string name, Texture texture) { Add(Sprite::Create(std::move(name), std::move(texture))); }

bool SpriteRegistry::AddAlias(std::string alias, std::string_view existing) {
    auto target = Find(existing);
    if (!target) {
        Log::Warning("Sprite not found: {0}", existing);
        return false;
    }
    // The alias takes the picture registered now; replacing the original later leaves the alias on
    // the old one. No recipe runs here.
    _sprites[alias] = std::make_shared<const Sprite>(alias, *target);
    return true;
}

bool SpriteRegistry::Has(std::string_view name) const { return _sprites.find(name) != _sprites.end(); }

SpritePtr SpriteRegistry::Find(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

SpritePtr SpriteRegistry::Get(std::string_view name) const {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return it->second;
    Log::Warning("Sprite not found: {0}", name);
    return _placeholder;
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteRegistry::AddMaterial(Material material) {
    // Copied out first, because both branches below move the material away.
    std::string name = material.name;
    auto& slot = _materials[name];
    if (slot) {
        *slot = std::move(material);  // keeps the address that images hold
    } else {
        slot = std::make_unique<Material>(std::move(material));
    }
}

const Material* SpriteRegistry::GetMaterial(std::string_view name) const {
    auto it = _materials.find(name);
    if (it != _materials.end()) return it->second.get();
    Log::Warning("Material not found: {0}", name);
    return nullptr;
}

Texture SpriteRegistry::MakeCheckerTexture(int size) {
    Texture texture(size, size);
    // Size 64 gives cells of 8 pixels, 8 per side. Below 8 the division yields 0, and the minimum
    // of 1 keeps the loop from dividing by zero.
    int cell = std::max(1, size / 8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture.Set(x, y, ((x / cell + y / cell) % 2 == 0) ? Color::Magenta() : Color::Black());
    return texture;
}

}  // namespace Vorn::Platform::Engine
