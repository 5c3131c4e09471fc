#pragma once

#include "platform/signals/Connection.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vorn::Platform::Signals {

// Every signal record names itself: `static constexpr std::string_view SignalName = "...";`
template <typename S>
concept Signal = requires {
    { S::SignalName } -> std::convertible_to<std::string_view>;
};

namespace Detail {

struct Slot {
    uint64_t id;
    std::function<void(const void*)> handler;
    bool alive;
};

// The subscribers of one declared signal. Slots live in a deque so that a subscription made
// during a delivery never moves the handler that is running.
struct Channel {
    std::string_view name;
    bool optionalSubscriber = false;
    std::deque<Slot> slots;
    int delivering = 0;
    bool hasDeadSlots = false;

    void Remove(uint64_t id);
    void Compact();
    bool HasSubscribers() const;
};

template <typename S>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

}  // namespace Detail

enum class Subscribers { Required, Optional };

// Typed signals: a record type is the signal's identity, its value the payload. Delivery is
// synchronous, in subscription order, to the handlers subscribed when the fire began.
//
// A scene hub is made with the app-wide hub as parent: signals it declares itself stay among the
// users of the scene hub; every other signal passes to the parent. Every subscription made
// through a hub ends when that hub ends.
class SignalHub {
public:
    SignalHub() = default;
    explicit SignalHub(SignalHub& parent) : _parent(&parent) {}
    ~SignalHub();
    SignalHub(const SignalHub&) = delete;
    SignalHub& operator=(const SignalHub&) = delete;

    template <Signal S>
    void Declare(Subscribers subscribers = Subscribers::Required) {
        auto& channel = _channels[Detail::TypeKey<S>()];
        if (!channel) {
            channel = std::make_shared<Detail::Channel>();
            channel->name = S::SignalName;
        }
        channel->optionalSubscriber = subscribers == Subscribers::Optional;
    }

    template <Signal S>
    bool IsDeclared() const {
        return FindChannel(Detail::TypeKey<S>()) != nullptr;
    }

    template <Signal S>
    void Fire(const S& payload) {
        Deliver(FindShared(Detail::TypeKey<S>()), S::SignalName, &payload);
    }

    template <Signal S>
    void Fire() {
        const S payload{};
        Fire(payload);
    }

    // handler takes the payload (`const S&`) or nothing.
    template <Signal S, typename Handler>
    [[nodiscard]] Connection Subscribe(Handler&& handler) {
        std::function<void(const void*)> erased;
        if constexpr (std::is_invocable_v<Handler, const S&>) {
            erased = [h = std::forward<Handler>(handler)](const void* p) mutable { h(*static_cast<const S*>(p)); };
        } else {
            static_assert(std::is_invocable_v<Handler>, "a handler takes the payload or nothing");
            erased = [h = std::forward<Handler>(handler)](const void*) mutable { h(); };
        }
        return Add(Detail::TypeKey<S>(), S::SignalName, std::move(erased));
    }

    template <Signal S>
    bool HasSubscribers() const {
        auto* channel = FindChannel(Detail::TypeKey<S>());
        return channel && channel->HasSubscribers();
    }

private:
    Detail::Channel* FindChannel(const void* key) const;
    std::shared_ptr<Detail::Channel> FindShared(const void* key) const;
    void Deliver(std::shared_ptr<Detail::Channel> channel, std::string_view name, const void* payload);
    Connection Add(const void* key, std::string_view name, std::function<void(const void*)> handler);

    SignalHub* _parent = nullptr;
    std::unordered_map<const void*, std::shared_ptr<Detail::Channel>> _channels;
    // Subscriptions this hub made on its parent's channels; removed when this hub ends.
    std::vector<std::pair<std::weak_ptr<Detail::Channel>, uint64_t>> _forwarded;
};

}  // namespace Vorn::Platform::Signals
