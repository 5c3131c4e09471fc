#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Model {
class Revenge;
}
namespace Vorn::Platform::Engine {
class Text;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Content {

// The revenge counter of the slot machine's top bar: the revenges the player may take.
class RevengeCounter final : public Platform::Engine::Component {
public:
    explicit RevengeCounter(Platform::Engine::Text& text) : _text(text) {}

    void Init(Platform::Signals::SignalHub& signalBus, const Model::Revenge& revenge);

private:
    void Refresh();

    Platform::Engine::Text& _text;
    const Model::Revenge* _revenge = nullptr;
    Platform::Signals::Connection _onRevenge;
};

}  // namespace Vorn::Content
