#pragma once

#include "platform/engine/input/IRaycastTarget.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/render/IDrawable.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Vorn::Platform::Engine {

class SpriteRegistry;

// A picture filling its object's rectangle: a sprite tinted by a colour (a plain rectangle of the
// colour when there is no sprite), drawn with a material. Sprites looked up by a name that is not
// registered show the placeholder checker (and are logged by the registry).
//
// An override sprite (a button's pressed look, say) is shown instead of the own sprite while set.
// An image catches the pointer while it is visible and RaycastTarget is set (the default).
class Image : public Component, public IDrawable, public IRaycastTarget {
public:
    Image() = default;
    explicit Image(SpritePtr sprite) : _sprite(std::move(sprite)) {}
    Image(const SpriteRegistry& sprites, std::string_view spriteName);

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    void SetSprite(const SpriteRegistry& sprites, std::string_view spriteName);
    const SpritePtr& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(SpritePtr sprite) { _overrideSprite = std::move(sprite); }
    // The sprite drawn now: the override when set, else the own one (may be null).
    const SpritePtr& ShownSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // The material by name; an unknown name is logged by the registry and the image draws the
    // placeholder checker until a known material is set.
    void SetMaterial(const SpriteRegistry& sprites, std::string_view materialName);
    const std::string& MaterialName() const { return _materialName; }
    const Material* GetMaterial() const { return _material; }

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // Keeps the sprite's proportions inside the rectangle (centred) instead of stretching it.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Draw(DrawList& list, const Transform2D& objectToWorld, const Rect& localRect) const override;
    bool IsRaycastTarget(Vector2) const override { return _visible && _raycastTarget; }

private:
    SpritePtr _sprite;
    SpritePtr _overrideSprite;
    SpritePtr _missingMaterialSprite;
    Color _color = Color::White();
    const Material* _material = nullptr;
    std::string _materialName = "default";
    bool _visible = true;
    bool _raycastTarget = true;
    bool _preserveAspect = false;
};

}  // namespace Vorn::Platform::Engine
