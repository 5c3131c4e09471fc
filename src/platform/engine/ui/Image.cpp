/*
 * Looks up sprites and materials by name in a registry and turns the image's present state into at
 * most one draw-list entry. The lookups happen when a name is set; Draw uses only the stored
 * results.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/SpriteRegistry.h"

namespace Vorn::Platform::Engine {

Image::Image(const SpriteRegistry& sprites, std::string_view spriteName) : _sprite(sprites.Get(spriteName)) {}

void Image::SetSprite(const SpriteRegistry& sprites, std::string_view spriteName) { _sprite = sprites.Get(spriteName); }

void Image::SetMaterial(const SpriteRegistry& sprites, std::string_view materialName) {
    _materialName = std::string(materialName);
    _material = sprites.GetMaterial(materialName);
    // Doubles as the flag that Draw tests first; setting a known material clears it.
    _missingMaterialSprite = _material ? nullptr : sprites.Placeholder();
}

void Image::Draw(DrawList& list, const Transform2D& objectToWorld, const Rect& localRect) const {
    if (!_visible) return;
    // A missing material hides even a valid sprite, and the checker is drawn in white so that no
    // tint disguises it.
    if (_missingMaterialSprite) {
        list.AddSprite(objectToWorld, localRect, *_missingMaterialSprite, Color::White());
        return;
    }
    Color color = _material ? _color * _material->tint : _color;
    Material::Mode mode = _material ? _material->mode : Material::Mode::Normal;
    const SpritePtr& sprite = ShownSprite();
    if (!sprite) {
        list.AddFill(objectToWorld, localRect, color);
        return;
    }
    Rect area = localRect;
    // Zero sizes are left out because both aspects divide by a height. In a 100 × 100 area, a 200
    // × 100 sprite has aspect 2 against 1, so it becomes 50 high and moves down 25; a 50 × 100
    // sprite becomes 50 wide and moves right 25.
    if (_preserveAspect && sprite->Width() > 0 && sprite->Height() > 0 && area.width > 0 && area.height > 0) {
        float spriteAspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        float rectAspect = area.width / area.height;
        if (spriteAspect > rectAspect) {
            float h = area.width / spriteAspect;
            area.y += (area.height - h) * 0.5f;
            area.height = h;
        } else {
            float w = area.height * spriteAspect;
            area.x += (area.width - w) * 0.5f;
            area.width = w;
        }
    }
    list.AddSprite(objectToWorld, area, *sprite, color, mode);
}

}  // namespace Vorn::Platform::Engine
