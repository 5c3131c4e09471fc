/*
 * Prepares a picture's pixels on first use and keeps them in a block that aliases share. The
 * accessors for pixels and size go through Ready, which runs the recipe if there is one, then
 * derives the premultiplied words and the opaque and uniform flags.
 */
#include "platform/engine/render/Sprite.h"

#include "platform/engine/render/PixelMath.h"

#include <algorithm>

#include <atomic>

namespace Vorn::Platform::Engine {

namespace {

uint64_t NextPictureSerial() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture)
    : _name(std::move(name)), _picture(std::make_shared<Picture>()) {
    _picture->texture = texture ? std::move(texture) : std::make_shared<const Texture>();
    _picture->serial = NextPictureSerial();
}

Sprite::Sprite(std::string name, std::function<Texture()> recipe)
    : _name(std::move(name)), _picture(std::make_shared<Picture>()) {
    _picture->recipe = std::move(recipe);
    _picture->serial = NextPictureSerial();
}

bool Sprite::IsDrawn() const { return !_picture->recipe; }

const Sprite::Picture& Sprite::Ready() const {
    Picture& p = *_picture;
    // Concurrent first callers wait for one to finish. If the recipe throws, the flag stays unset
    // and the next call tries again.
    std::call_once(p.once, [&p] {
        if (p.recipe) {
            p.texture = std::make_shared<const Texture>(p.recipe());
            p.recipe = nullptr;
        }
        const std::vector<uint8_t>& bytes = p.texture->Bytes();
        p.premultiplied.resize(bytes.size() / 4);
        for (size_t i = 0; i < p.premultiplied.size(); ++i) {
            const uint8_t* px = &bytes[i * 4];
            // For example, (200, 100, 0, 128) becomes (100, 50, 0, 128).
            p.premultiplied[i] = PixelMath::Premultiply(px[0], px[1], px[2], px[3]);
            if (px[3] != 255) p.opaque = false;
        }
        // The emptiness test must come first, as front() needs an element. Fully transparent
        // pixels of differing colours all premultiply to 0, so they count as uniform.
        if (!p.premultiplied.empty() &&
            std::all_of(p.premultiplied.begin(), p.premultiplied.end(),
                        [first = p.premultiplied.front()](uint32_t v) { return v == first; }))
            p.uniform = p.premultiplied.front();
    });
    return p;
}

}  // namespace Vorn::Platform::Engine
