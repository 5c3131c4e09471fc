#pragma once

#include "platform/engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {

// A named picture. Sprites are shared and immutable once made: an image keeps the sprite it
// shows alive, so a sprite replaced in the registry stays valid for whoever still shows it.
// Sprites are compared by name throughout the game.
//
// A sprite may be made from a recipe instead of a texture: the picture is then drawn the first
// time anything asks for its pixels or size (a frame that shows it, mostly), so a run that draws
// nothing paints no art. The picture's premultiplied pixels (what the software painter blends) are
// prepared at the same moment, once. Aliases share the picture of their original.
class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Texture> texture);
    Sprite(std::string name, std::function<Texture()> recipe);
    // The same picture under another name.
    Sprite(std::string name, const Sprite& original) : _name(std::move(name)), _picture(original._picture) {}

    static std::shared_ptr<const Sprite> Create(std::string name, Texture texture) {
        return std::make_shared<const Sprite>(std::move(name), std::make_shared<const Texture>(std::move(texture)));
    }

    const std::string& Name() const { return _name; }
    const Texture& GetTexture() const { return *Ready().texture; }
    const std::shared_ptr<const Texture>& SharedTexture() const { return Ready().texture; }
    int Width() const { return GetTexture().Width(); }
    int Height() const { return GetTexture().Height(); }
    // Whether the picture has been drawn (always, for a sprite made from a texture).
    bool IsDrawn() const;
    // A number no other picture of this process has (aliases share their original's): tells a new
    // sprite from an old one that had the same address.
    uint64_t PictureSerial() const { return _picture->serial; }

    // The pixels with their colour multiplied by their alpha, row 0 at the top, one 32-bit word
    // per pixel holding the bytes R, G, B, A in memory order.
    const std::vector<uint32_t>& Premultiplied() const { return Ready().premultiplied; }
    // Whether every pixel is fully opaque.
    bool Opaque() const { return Ready().opaque; }
    // The premultiplied colour of every pixel when all are the same (a plain bar, "white").
    std::optional<uint32_t> Uniform() const { return Ready().uniform; }

private:
    struct Picture {
        std::function<Texture()> recipe;
        std::shared_ptr<const Texture> texture;
        std::vector<uint32_t> premultiplied;
        bool opaque = true;
        std::optional<uint32_t> uniform;
        uint64_t serial = 0;
        std::once_flag once;
    };
    const Picture& Ready() const;

    std::string _name;
    std::shared_ptr<Picture> _picture;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Vorn::Platform::Engine
