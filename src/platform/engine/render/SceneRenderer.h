#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Texture.h"

namespace Vorn::Platform::Engine {

class GameObject;
class IGlyphSource;
class SceneManager;

// Turns the live objects (active scene, then the persistent scene) into a draw list. Objects are
// drawn in hierarchy order; an inactive or destroyed object hides its children; a RectMask clips
// its children. The renderer knows no back end: whoever shows the list executes it.
class SceneRenderer {
public:
    SceneRenderer(const SceneManager& scenes, IGlyphSource& glyphs) : _scenes(scenes), _glyphs(&glyphs) {}

    // Fills `list` with what the world rectangle `view` shows over `background`.
    void Build(DrawList& list, const Rect& view, Color background) const;
    // Builds a list and paints it into `target` with the software painter (cameras, screenshots).
    void Render(Texture& target, const Rect& view, Color background);
    void SetGlyphSource(IGlyphSource& glyphs) { _glyphs = &glyphs; }
    IGlyphSource& Glyphs() const { return *_glyphs; }
    Painter& SoftwarePainter() { return _painter; }

private:
    void AddObject(DrawList& list, const GameObject& object) const;

    const SceneManager& _scenes;
    IGlyphSource* _glyphs;
    // Reused by Render, so that drawing again allocates nothing.
    DrawList _list;
    Painter _painter;
};

}  // namespace Vorn::Platform::Engine
