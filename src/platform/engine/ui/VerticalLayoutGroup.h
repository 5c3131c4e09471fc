#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {

// Stacks the active children of its object from the top down, in child order, `Spacing` apart,
// centred horizontally, keeping their sizes. While enabled it lays out again every frame (in
// LateUpdate); switch it off to freeze the positions (LayoutNow lays out once at any time).
class VerticalLayoutGroup : public Component {
public:
    explicit VerticalLayoutGroup(float spacing = 0.0f) : _spacing(spacing) {}

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    float PaddingTop() const { return _paddingTop; }
    void SetPaddingTop(float padding) { _paddingTop = padding; }

    void LayoutNow();

protected:
    void LateUpdate(float) override { LayoutNow(); }

private:
    float _spacing;
    float _paddingTop = 0.0f;
};

}  // namespace Vorn::Platform::Engine
