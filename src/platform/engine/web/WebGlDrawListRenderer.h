#pragma once

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/DrawListBatcher.h"
#include "platform/engine/render/GlyphAtlas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vorn::Platform::Engine::Web {

// Executes a draw list with WebGL 1 (OpenGL ES 2) on a page's canvas, so that it looks as the
// software painter's picture of the same list: pictures are uploaded premultiplied, sampled at the
// pixel centres (nearest texel), tinted with the premultiplied colour and blended "over" (or added,
// the destination's alpha kept), as the painter blends; grayscale is the painter's luma of the
// tinted texel. The context is made without antialiasing, depth or stencil, and opaque.
//
// A frame is few draw calls: quads go into batches of up to eight pictures (DrawListBatcher), a
// batch ending only where the blend mode changes or its texture units run out; clips are tested per
// fragment, so they end no batch, and glyphs share one atlas texture.
//
// Pictures are uploaded the first time they are drawn and kept while their Texture lives (the
// renderer holds only a weak reference; a texture gone is deleted on the next sweep, and an address
// reused by a new picture is told apart from the old one). Glyph masks are kept as long as the
// renderer, as the glyph source keeps them. Main thread only; the context goes with the object.
//
// A phone's browser may take the context away (the page sent to the background, the GPU reset):
// frames are then skipped, and when the browser gives it back the renderer sets itself up again and
// uploads the pictures afresh as they are drawn.
class WebGlDrawListRenderer {
public:
    // A renderer on the canvas the CSS selector names ("#canvas"); null, with one log line, when
    // the canvas has no WebGL context or the shaders do not build.
    static std::unique_ptr<WebGlDrawListRenderer> Create(const std::string& canvasSelector);
    ~WebGlDrawListRenderer();
    WebGlDrawListRenderer(const WebGlDrawListRenderer&) = delete;
    WebGlDrawListRenderer& operator=(const WebGlDrawListRenderer&) = delete;

    // Clears to the list's background and draws its commands, the list's view scaled onto the
    // whole drawable (`drawableWidth` × `drawableHeight` pixels, the canvas's own size).
    void Draw(const DrawList& frame, int drawableWidth, int drawableHeight);

    size_t UploadedTextures() const { return _textures.size(); }
    // Draw calls and quads of the last Draw.
    size_t LastDrawCalls() const { return _lastDrawCalls; }
    size_t LastQuads() const { return _lastQuads; }
    // Whether the context is lost (frames are skipped), and how often it has come back.
    bool ContextLost() const { return _lost; }
    size_t Restorations() const { return _restorations; }

private:
    struct Uploaded {
        unsigned texture = 0;
        // Set for a sprite's picture: whether the picture still lives.
        std::weak_ptr<const Texture> picture;
        bool glyph = false;
    };
    struct Gl;

    WebGlDrawListRenderer(int context, std::string selector);
    bool Init();
    static int OnContextLost(int eventType, const void* reserved, void* self);
    static int OnContextRestored(int eventType, const void* reserved, void* self);
    unsigned TextureFor(const DrawListBatcher::Picture& picture);
    void Sweep();

    int _context;
    std::string _selector;
    std::unique_ptr<Gl> _gl;
    DrawListBatcher _batcher;
    GlyphAtlas _atlas;
    std::unordered_map<const void*, Uploaded> _textures;
    unsigned _white = 0;
    unsigned _atlasTexture = 0;
    size_t _frames = 0;
    size_t _lastDrawCalls = 0;
    size_t _lastQuads = 0;
    bool _lost = false;
    size_t _restorations = 0;
};

}  // namespace Vorn::Platform::Engine::Web
