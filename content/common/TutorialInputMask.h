#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/input/IRaycastTarget.h"
#include "platform/engine/core/Vector2.h"

#include <functional>

namespace Vorn::Content {

// A screen-wide catcher of the pointer with a hole: it takes every press and tap except those
// whose pointer stands where `passes` says (the widget a tutorial step asks for). The hole is
// asked at the moment of the hit, so a widget that has just appeared or moved is reachable at
// once. It draws nothing.
class TutorialInputMask final : public Platform::Engine::Component, public Platform::Engine::IRaycastTarget {
public:
    explicit TutorialInputMask(std::function<bool(Platform::Engine::Vector2)> passes) : _passes(std::move(passes)) {}

    bool IsRaycastTarget(Platform::Engine::Vector2 at) const override;

private:
    std::function<bool(Platform::Engine::Vector2)> _passes;
};

}  // namespace Vorn::Content
