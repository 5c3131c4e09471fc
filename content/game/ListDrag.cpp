/*
 * Scrolls a list by moving its rows object with the pointer, within limits measured afresh on each
 * drag event, so rows added or hidden between drags are counted.
 */
#include "game/ListDrag.h"

#include "platform/engine/input/PointerEventData.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace Vorn::Content {

void ListDrag::OnDrag(const Platform::Engine::PointerEventData& data) {
    // The height the stacked rows take (the list's own rectangle may be sized to more or less).
    const auto* layout = _rows.GetComponent<Platform::Engine::VerticalLayoutGroup>();
    const float spacing = layout ? layout->Spacing() : 0.0f;
    float extent = layout ? layout->PaddingTop() : 0.0f;
    for (size_t i = 0; i < _rows.ChildCount(); ++i) {
        const auto& row = _rows.Child(i);
        if (row.ActiveSelf() && !row.IsDestroyed()) extent += row.Transform().Size().y + spacing;
    }
    // Ten rows of 72 with spacing 6 and top padding 6 take 6 + 10 * 78 = 786; an area 600 high
    // leaves 186 to scroll. The floor of 0 keeps the bounds of clamp in order and holds a short
    // list at the top.
    const float overhang = std::max(0.0f, extent - Transform().Size().y);
    auto position = _rows.Transform().AnchoredPosition();
    position.y = std::clamp(position.y + data.delta.y, 0.0f, overhang);
    _rows.Transform().SetAnchoredPosition(position);
}

}  // namespace Vorn::Content
