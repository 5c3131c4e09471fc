#pragma once

#include "platform/engine/core/EventSubscription.h"

#include <functional>
#include <deque>
#include <memory>
#include <utility>

namespace Vorn::Platform::Engine {

// A small typed event member of a component (a button's click, a scene manager's scene-loaded).
// Listeners are called synchronously in subscription order; a listener added during a delivery
// is first called by the next one, a listener removed during a delivery is not called again.
// Invoke belongs to the owner; others only subscribe.
template <typename... Args>
class Event {
public:
    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] EventSubscription Subscribe(std::function<void(Args...)> listener) {
        uint64_t id = ++_state->nextId;
        _state->slots.push_back({id, std::move(listener), true});
        return EventSubscription(std::weak_ptr<void>(_state), &State::Remove, id);
    }

    void Invoke(Args... args) {
        // A listener may destroy the event's owner; keep the state alive until the loop ends.
        auto state = _state;
        ++state->delivering;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (state->slots[i].alive) state->slots[i].listener(args...);
        }
        if (--state->delivering == 0) state->Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& slot : _state->slots) n += slot.alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        std::function<void(Args...)> listener;
        bool alive;
    };
    struct State {
        // A deque: a listener added during a delivery never moves the one that is running.
        std::deque<Slot> slots;
        uint64_t nextId = 0;
        int delivering = 0;

        static void Remove(void* raw, uint64_t id) {
            auto* self = static_cast<State*>(raw);
            for (auto& slot : self->slots) {
                if (slot.id == id) slot.alive = false;
            }
            if (self->delivering == 0) self->Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.alive; });
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace Vorn::Platform::Engine
