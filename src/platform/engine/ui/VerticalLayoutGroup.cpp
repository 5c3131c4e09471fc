#include "platform/engine/ui/VerticalLayoutGroup.h"

#include "platform/engine/scene/GameObject.h"

namespace Vorn::Platform::Engine {

void VerticalLayoutGroup::LayoutNow() {
    GameObject& object = GetGameObject();
    float y = -_paddingTop;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        RectTransform& rect = child.Transform();
        Vector2 size = rect.Size();
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetSizeDelta(size);
        Vector2 pivot = rect.Pivot();
        rect.SetAnchoredPosition({(pivot.x - 0.5f) * size.x, y - (1.0f - pivot.y) * size.y});
        y -= size.y + _spacing;
    }
}

}  // namespace Vorn::Platform::Engine
