/*
 * Walks the object trees depth first, gathers what each drawable component emits into a draw list,
 * and for Render hands that list to the software painter. Later commands land over earlier ones,
 * so children cover their parent and the persistent scene covers the active one.
 */
#include "platform/engine/render/SceneRenderer.h"

#include "platform/engine/render/IDrawable.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/RectMask.h"

namespace Vorn::Platform::Engine {

void SceneRenderer::Build(DrawList& list, const Rect& view, Color background) const {
    list.Clear(view, background, *_glyphs);
    // The list is cleared first, so an empty view leaves no commands from an earlier build in it.
    if (view.width <= 0.0f || view.height <= 0.0f) return;
    const Scene* scenes[2] = {&_scenes.ActiveScene(), &_scenes.PersistentScene()};
    for (const Scene* scene : scenes) {
        for (size_t i = 0; i < scene->RootCount(); ++i) AddObject(list, scene->Root(i));
    }
}

void SceneRenderer::Render(Texture& target, const Rect& view, Color background) {
    Build(_list, view, background);
    _painter.Paint(_list, target);
}

void SceneRenderer::AddObject(DrawList& list, const GameObject& object) const {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    const RectTransform& rect = object.Transform();
    const Transform2D toWorld = rect.LocalToWorld();
    const Rect local = rect.LocalRect();
    bool masks = false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* drawable = dynamic_cast<const IDrawable*>(&c)) drawable->Draw(list, toWorld, local);
        // Only noted here: the clip starts after this loop, so the object's own drawables stay
        // unclipped, even those listed after the mask.
        if (dynamic_cast<const RectMask*>(&c)) masks = true;
    }
    if (object.ChildCount() == 0) return;
    if (masks) list.PushClip(rect.WorldBounds());
    for (size_t i = 0; i < object.ChildCount(); ++i) AddObject(list, object.Child(i));
    if (masks) list.PopClip();
}

}  // namespace Vorn::Platform::Engine
