#pragma once

#include "platform/engine/Texture.h"

#include <memory>
#include <string>

namespace Vorn::Platform::Engine {

// A named picture. Sprites are shared and immutable once made: an image keeps the sprite it
// shows alive, so a sprite replaced in the registry stays valid for whoever still shows it.
// Sprites are compared by name throughout the game.
class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Texture> texture)
        : _name(std::move(name)), _texture(std::move(texture)) {}

    static std::shared_ptr<const Sprite> Create(std::string name, Texture texture) {
        return std::make_shared<const Sprite>(std::move(name), std::make_shared<const Texture>(std::move(texture)));
    }

    const std::string& Name() const { return _name; }
    const Texture& GetTexture() const { return *_texture; }
    const std::shared_ptr<const Texture>& SharedTexture() const { return _texture; }
    int Width() const { return _texture->Width(); }
    int Height() const { return _texture->Height(); }

private:
    std::string _name;
    std::shared_ptr<const Texture> _texture;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Vorn::Platform::Engine
