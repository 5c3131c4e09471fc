#pragma once

#include <cstdint>
#include <memory>

namespace Vorn::Platform::Signals {

namespace Detail {
struct Channel;
}

// One subscription to a signal. It ends when the connection is destroyed or disconnected, or
// when the hub it was made through ends, whichever comes first; so a subscriber that keeps its
// connections as members can never be called after it is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::Channel> channel, uint64_t id) : _channel(std::move(channel)), _id(id) {}
    Connection(Connection&& other) noexcept : _channel(std::move(other._channel)), _id(other._id) { other._id = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _channel = std::move(other._channel);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Safe to call during a delivery of the signal: the handler is not called again.
    void Disconnect();
    bool Connected() const;

private:
    std::weak_ptr<Detail::Channel> _channel;
    uint64_t _id = 0;
};

}  // namespace Vorn::Platform::Signals
