#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Transform2D.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/render/GlyphBitmap.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {

class IGlyphSource;

// One textured (or plain) quad of a frame. `quad` maps the unit square (u and v from 0 to 1, v
// upward) onto the world, so it carries the object's rotation, scale and tilt; the picture's top
// row lies at v = 1. Exactly one of `sprite` and `glyph` is set, or neither for a filled quad.
struct DrawCommand {
    enum class Kind : uint8_t { Fill, Sprite, Glyph };

    Transform2D quad;
    Color color = Color::White();
    const Sprite* sprite = nullptr;
    const GlyphBitmap* glyph = nullptr;
    // Index into DrawList::Clips(), or -1 when nothing clips the quad.
    int32_t clip = -1;
    Kind kind = Kind::Fill;
    Material::Mode mode = Material::Mode::Normal;

    bool operator==(const DrawCommand&) const = default;
};

// What one frame draws, in order, as a list of quads over the world rectangle `View()`, the way
// immediate-mode interfaces hand their frames to a back end. The scene renderer fills it; a back
// end (the window's SDL renderer, the software painter) executes it. The list refers to sprites
// and glyphs without owning them: it is valid until the scenes or the glyph source change.
//
// Clearing keeps the capacity, so a steady frame allocates nothing.
class DrawList {
public:
    void Clear(const Rect& view, Color background, IGlyphSource& glyphs);

    const Rect& View() const { return _view; }
    Color Background() const { return _background; }
    // Where texts get their glyphs while the list is built.
    IGlyphSource& Glyphs() const { return *_glyphs; }

    // Quads of a zero or negative size, or of no colour at all, are left out.
    void AddFill(const Transform2D& objectToWorld, const Rect& local, Color color);
    void AddSprite(const Transform2D& objectToWorld, const Rect& local, const Sprite& sprite, Color color,
                   Material::Mode mode = Material::Mode::Normal);
    void AddGlyph(const Transform2D& objectToWorld, const Rect& local, const GlyphBitmap& glyph, Color color);

    // Narrows the clip to a world rectangle until the matching PopClip.
    void PushClip(const Rect& worldBounds);
    void PopClip();

    const std::vector<DrawCommand>& Commands() const { return _commands; }
    const std::vector<Rect>& Clips() const { return _clips; }
    size_t Size() const { return _commands.size(); }
    // Same view, background, commands and clips (sprites and glyphs compared by identity).
    bool operator==(const DrawList& other) const;

private:
    void Add(const Transform2D& objectToWorld, const Rect& local, DrawCommand command);

    Rect _view;
    Color _background = Color::Black();
    IGlyphSource* _glyphs = nullptr;
    std::vector<DrawCommand> _commands;
    std::vector<Rect> _clips;
    std::vector<int32_t> _clipStack;
};

}  // namespace Vorn::Platform::Engine
