/*
 * Builds a frame as an ordered list of quads. Clear starts the frame; the public adders fill in a
 * command and pass it to Add, which drops what cannot show and stamps the rest with the innermost
 * clip. Commands refer to clips by index, so _clips only grows until the next Clear.
 */
#include "platform/engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Engine {

void DrawList::Clear(const Rect& view, Color background, IGlyphSource& glyphs) {
    _view = view;
    _background = background;
    _glyphs = &glyphs;
    _commands.clear();
    _clips.clear();
    _clipStack.clear();
}

void DrawList::Add(const Transform2D& objectToWorld, const Rect& local, DrawCommand command) {
    // Negated comparisons, so that a NaN size or alpha is dropped too.
    if (!(local.width > 0.0f) || !(local.height > 0.0f) || !(command.color.a > 0.0f)) return;
    // Maps the unit square onto local: with x = 10 and width = 40, u = 0.5 lands on 30.
    const Transform2D unit{local.width, 0, 0, local.height, local.x, local.y};
    command.quad = objectToWorld * unit;
    // A card seen edge-on covers no pixel.
    if (std::fabs(command.quad.Determinant()) < 1e-9f) return;
    command.clip = _clipStack.empty() ? -1 : _clipStack.back();
    _commands.push_back(command);
}

void DrawList::AddFill(const Transform2D& objectToWorld, const Rect& local, Color color) {
    DrawCommand command;
    command.color = color;
    command.kind = DrawCommand::Kind::Fill;
    Add(objectToWorld, local, command);
}

void DrawList::AddSprite(const Transform2D& objectToWorld, const Rect& local, const Sprite& sprite, Color color,
                         Material::Mode mode) {
    if (sprite.GetTexture().Empty()) return;
    DrawCommand command;
    command.color = color;
    command.sprite = &sprite;
    command.kind = DrawCommand::Kind::Sprite;
    command.mode = mode;
    Add(objectToWorld, local, command);
}

void DrawList::AddGlyph(const Transform2D& objectToWorld, const Rect& local, const GlyphBitmap& glyph, Color color) {
    if (glyph.width <= 0 || glyph.height <= 0) return;
    DrawCommand command;
    command.color = color;
    command.glyph = &glyph;
    command.kind = DrawCommand::Kind::Glyph;
    Add(objectToWorld, local, command);
}

void DrawList::PushClip(const Rect& worldBounds) {
    Rect clip = worldBounds;
    if (!_clipStack.empty()) {
        const Rect& outer = _clips[static_cast<size_t>(_clipStack.back())];
        const float x0 = std::max(clip.XMin(), outer.XMin());
        const float y0 = std::max(clip.YMin(), outer.YMin());
        const float x1 = std::min(clip.XMax(), outer.XMax());
        const float y1 = std::min(clip.YMax(), outer.YMax());
        // An outer clip from 0 to 100 and an inner one from 80 to 150 leave 80 to 100. Disjoint
        // clips would give a negative size, so it stops at zero and the clip is empty.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clipStack.push_back(static_cast<int32_t>(_clips.size()));
    _clips.push_back(clip);
}

void DrawList::PopClip() {
    // The rectangle stays in _clips, where commands already added point to it; a pop without a
    // push does nothing.
    if (!_clipStack.empty()) _clipStack.pop_back();
}

bool DrawList::operator==(const DrawList& other) const {
    return _view == other._view && _background == other._background && _commands == other._commands &&
           _clips == other._clips;
}

}  // namespace Vorn::Platform::Engine
