#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventSubscription.h"

#include <functional>
#include <utility>

namespace Vorn::Content {

// What an editor wires to a button's click inside a template (a row's button calling the row's
// OnClick), kept by a component so the subscription ends with the object.
class ClickAction final : public Platform::Engine::Component {
public:
    ClickAction(Platform::Engine::Button& button, std::function<void()> action)
        : _click(button.Clicked().Subscribe(std::move(action))) {}

private:
    Platform::Engine::EventSubscription _click;
};

}  // namespace Vorn::Content
