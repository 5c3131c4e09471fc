#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"

namespace Vorn::Platform::Engine {

class GameObject;
class IGlyphSource;
class Painter;
class SceneManager;

// Draws the live objects (active scene, then the persistent scene) into a texture. Objects are
// drawn in hierarchy order; an inactive or destroyed object hides its children; a RectMask clips
// its children.
class SceneRenderer {
public:
    SceneRenderer(const SceneManager& scenes, IGlyphSource& glyphs) : _scenes(scenes), _glyphs(&glyphs) {}

    // Fills `target` with `background` and draws the world rectangle `view` scaled onto it.
    void Render(Texture& target, const Rect& view, Color background) const;
    void SetGlyphSource(IGlyphSource& glyphs) { _glyphs = &glyphs; }
    IGlyphSource& Glyphs() const { return *_glyphs; }

private:
    void DrawObject(Painter& painter, const GameObject& object) const;

    const SceneManager& _scenes;
    IGlyphSource* _glyphs;
};

}  // namespace Vorn::Platform::Engine
