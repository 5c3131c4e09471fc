#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/GlyphBitmap.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform2D.h"

namespace Vorn::Platform::Engine {

class IGlyphSource;
class Sprite;

// The software rasteriser that draws into an RGBA texture: filled rectangles, sprites and glyphs,
// each a rectangle of an object's own space placed by the object's transform (rotation, scale and
// tilt included). Pixels are sampled at their centres (nearest texel) and blended "over" with
// straight alpha. Both back ends draw with it, so a headless screenshot shows what the window
// shows (apart from the font).
class Painter {
public:
    // `worldToTarget` maps world coordinates (y up) to target pixels (row 0 at the top).
    Painter(Texture& target, IGlyphSource& glyphs, const Transform2D& worldToTarget);

    // Only pixels inside the clip rectangle (target pixels, half-open) are touched.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();
    // The clip rectangle narrowed to a world rectangle; returns the previous clip to restore.
    struct Clip {
        int x0, y0, x1, y1;
    };
    Clip PushClip(const Rect& worldBounds);
    void PopClip(const Clip& previous) { SetClip(previous.x0, previous.y0, previous.x1, previous.y1); }

    void FillRect(const Transform2D& objectToWorld, const Rect& local, Color color);
    void DrawSprite(const Transform2D& objectToWorld, const Rect& local, const Sprite& sprite, Color color,
                    Material::Mode mode = Material::Mode::Normal);
    // A glyph's mask placed over `local` (its box in the object's space), in the given colour.
    void DrawGlyph(const Transform2D& objectToWorld, const Rect& local, const GlyphBitmap& glyph, Color color);

    IGlyphSource& Glyphs() { return _glyphs; }
    const Transform2D& WorldToTarget() const { return _worldToTarget; }
    Texture& Target() { return _target; }

private:
    template <typename Sampler>
    void Rasterize(const Transform2D& objectToWorld, const Rect& local, Sampler&& sample);

    Texture& _target;
    IGlyphSource& _glyphs;
    Transform2D _worldToTarget;
    Clip _clip;
};

}  // namespace Vorn::Platform::Engine
