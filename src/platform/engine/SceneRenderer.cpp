/*
 * Walks the scene trees depth first and paints them through one painter. An object's own
 * components draw before its children, so children cover their parent and later siblings cover
 * earlier ones. The painter's clip is shared by the whole walk, so each narrowing is undone before
 * the next sibling is drawn.
 */
#include "platform/engine/SceneRenderer.h"

#include "platform/engine/IDrawable.h"
#include "platform/engine/Painter.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/SceneManager.h"

namespace Vorn::Platform::Engine {

void SceneRenderer::Render(Texture& target, const Rect& view, Color background) const {
    target.Fill(background);
    // Comes after the fill, so an empty view still gives the background, and before the divisions
    // by the view's size.
    if (target.Empty() || view.width <= 0.0f || view.height <= 0.0f) return;
    const float sx = static_cast<float>(target.Width()) / view.width;
    const float sy = static_cast<float>(target.Height()) / view.height;
    // World y grows upward, texture rows downward.
    Transform2D worldToTarget{sx, 0, 0, -sy, -view.x * sx, (view.y + view.height) * sy};
    Painter painter(target, *_glyphs, worldToTarget);
    const Scene* scenes[2] = {&_scenes.ActiveScene(), &_scenes.PersistentScene()};
    for (const Scene* scene : scenes) {
        for (size_t i = 0; i < scene->RootCount(); ++i) DrawObject(painter, scene->Root(i));
    }
}

void SceneRenderer::DrawObject(Painter& painter, const GameObject& object) const {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    const RectTransform& rect = object.Transform();
    Transform2D toWorld = rect.LocalToWorld();
    Rect local = rect.LocalRect();
    bool masks = false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* drawable = dynamic_cast<const IDrawable*>(&c)) drawable->Draw(painter, toWorld, local);
        // Only noted here: the clip is pushed after this loop, so it spares the object's own
        // drawables wherever the mask stands among the components.
        if (dynamic_cast<const RectMask*>(&c)) masks = true;
    }
    if (object.ChildCount() == 0) return;
    Painter::Clip previous{};
    if (masks) previous = painter.PushClip(rect.WorldBounds());
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawObject(painter, object.Child(i));
    if (masks) painter.PopClip(previous);
}

}  // namespace Vorn::Platform::Engine
