#pragma once

#include "platform/engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Vorn::Platform::Engine::Sdl {

// Executes a draw list with an SDL renderer (the GPU where there is one): every sprite and glyph
// becomes an SDL texture the first time it is drawn and stays uploaded. An upright quad is a
// texture copy into a rectangle (mirrored where it is); any other, turned or tilted, is two
// triangles through SDL_RenderGeometry. Masks become the renderer's clip rectangle. Nothing is
// rasterised here.
//
// The renderer is the caller's; the uploaded textures belong to this object and go with it. The
// sprites drawn are kept alive while their textures are uploaded, so an address is never reused
// for another picture.
class SdlDrawListRenderer {
public:
    // `width` × `height`: the renderer's logical size, onto which the list's view is scaled.
    SdlDrawListRenderer(SDL_Renderer* renderer, int width, int height);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears to the list's background and draws its commands (no present).
    void Execute(const DrawList& list);

    size_t UploadedTextures() const { return _textures.size(); }
    // Commands drawn by the last Execute.
    size_t LastCommandCount() const { return _lastCommands; }

private:
    struct Key {
        const void* picture;
        int variant;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.picture) ^ (static_cast<size_t>(k.variant) << 1);
        }
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        // Keeps the sprite's picture alive while its texture is cached under its address.
        std::shared_ptr<const Texture> keep;
    };
    SDL_Texture* TextureFor(const DrawCommand& command);

    SDL_Renderer* _renderer;
    int _width;
    int _height;
    std::unordered_map<Key, Uploaded, KeyHash> _textures;
    size_t _lastCommands = 0;
};

}  // namespace Vorn::Platform::Engine::Sdl
