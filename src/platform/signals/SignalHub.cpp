#include "platform/signals/SignalHub.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>

namespace Vorn::Platform::Signals {

namespace {
// Unique in the process. Atomic: the economy simulator builds containers (and their hubs) on
// several threads at once; subscriptions are rare enough for the shared counter not to matter.
uint64_t NextSubscriptionId() {
    static std::atomic<uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

namespace Detail {

void Channel::Remove(uint64_t id) {
    for (auto& slot : slots) {
        if (slot.id == id && slot.alive) {
            slot.alive = false;
            hasDeadSlots = true;
            break;
        }
    }
    // Erasing during a delivery would shift the slots under its index: if the second of three
    // handlers removed the first, the third would move to index 1 and be skipped.
    if (delivering == 0) Compact();
}

void Channel::Compact() {
    if (!hasDeadSlots) return;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.alive; }), slots.end());
    hasDeadSlots = false;
}

bool Channel::HasSubscribers() const {
    return std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.alive; });
}

}  // namespace Detail

void Connection::Disconnect() {
    if (_id == 0) return;
    if (auto channel = _channel.lock()) channel->Remove(_id);
    _channel.reset();
    _id = 0;
}

bool Connection::Connected() const {
    if (_id == 0) return false;
    auto channel = _channel.lock();
    if (!channel) return false;
    return std::any_of(channel->slots.begin(), channel->slots.end(),
                       [&](const Detail::Slot& s) { return s.id == _id && s.alive; });
}

SignalHub::~SignalHub() {
    // These subscriptions sit in channels of parent hubs, which live on. An id that was
    // disconnected earlier is no longer found, and Remove leaves the other slots alone.
    for (auto& [weak, id] : _forwarded)
        if (auto channel = weak.lock()) channel->Remove(id);
    // Local channels die with the hub; connections into them expire with their weak pointers.
}

Detail::Channel* SignalHub::FindChannel(const void* key) const {
    for (const SignalHub* hub = this; hub; hub = hub->_parent) {
        auto it = hub->_channels.find(key);
        if (it != hub->_channels.end()) return it->second.get();
    }
    return nullptr;
}

std::shared_ptr<Detail::Channel> SignalHub::FindShared(const void* key) const {
    for (const SignalHub* hub = this; hub; hub = hub->_parent) {
        auto it = hub->_channels.find(key);
        if (it != hub->_channels.end()) return it->second;
    }
    return nullptr;
}

void SignalHub::Deliver(std::shared_ptr<Detail::Channel> channel, std::string_view name, const void* payload) {
    if (!channel) {
        Log::Error("Signal {0} was fired but is not declared", name);
        return;
    }
    // The channel is held for the whole delivery, even if a handler ends the hub that declared it.
    // Handlers subscribed during this delivery are not called by it.
    const size_t count = channel->slots.size();
    if (!channel->optionalSubscriber && !channel->HasSubscribers())
        Log::Warning("Signal {0} was fired without subscribers", name);
    // A counter, not a flag, because a handler may fire the same signal again; only the outermost
    // delivery compacts.
    ++channel->delivering;
    for (size_t i = 0; i < count; ++i) {
        auto& slot = channel->slots[i];
        if (slot.alive) slot.handler(payload);
    }
    if (--channel->delivering == 0) channel->Compact();
}

Connection SignalHub::Add(const void* key, std::string_view name, std::function<void(const void*)> handler) {
    auto channel = FindShared(key);
    if (!channel) {
        Log::Error("Signal {0} was subscribed to but is not declared", name);
        return {};
    }
    const uint64_t id = NextSubscriptionId();
    channel->slots.push_back({id, std::move(handler), true});
    // The key is not declared in this hub, so the channel is a parent's and the destructor has to
    // remove the slot.
    if (_channels.find(key) == _channels.end()) {
        _forwarded.emplace_back(channel, id);
    }
    return Connection(channel, id);
}

}  // namespace Vorn::Platform::Signals
