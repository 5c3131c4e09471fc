#pragma once

#include <cstdint>
#include <memory>

namespace Vorn::Platform::Engine {

// One listener of an Event. The listener is removed when the subscription is destroyed or
// disconnected, or never called again once the event itself is gone, whichever comes first; so a
// component that keeps its subscriptions as members can never be called after it is destroyed,
// and one that outlives the event's owner is safe too.
class EventSubscription {
public:
    using DisconnectFn = void (*)(void* state, uint64_t id);

    EventSubscription() = default;
    EventSubscription(std::weak_ptr<void> state, DisconnectFn disconnect, uint64_t id)
        : _state(std::move(state)), _disconnect(disconnect), _id(id) {}
    EventSubscription(EventSubscription&& other) noexcept
        : _state(std::move(other._state)), _disconnect(other._disconnect), _id(other._id) {
        other._id = 0;
    }
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _state = std::move(other._state);
            _disconnect = other._disconnect;
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Disconnect(); }

    // Safe during a delivery of the event: the listener is not called again.
    void Disconnect() {
        if (_id == 0) return;
        if (auto state = _state.lock()) _disconnect(state.get(), _id);
        _state.reset();
        _id = 0;
    }
    bool Connected() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<void> _state;
    DisconnectFn _disconnect = nullptr;
    uint64_t _id = 0;
};

}  // namespace Vorn::Platform::Engine
