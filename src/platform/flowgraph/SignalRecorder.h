#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/ObjectRef.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::FlowGraph {

class FlowSignalHub;

// Keeps every signal raised on a hub while it lives: for tests and the automation tool's log.
class SignalRecorder {
public:
    struct Raised {
        std::string name;
        std::string senderName;    // "" without a sender
        std::string receiverName;  // "" without a receiver
        Engine::ObjectRef sender;
        Engine::ObjectRef receiver;
        bool global = false;
        std::vector<std::any> args;

        // The record a signal defined with one (FlowSignalHub::Define<Record>) carried, or null.
        template <typename Record>
        const Record* Payload() const {
            return args.size() == 1 ? std::any_cast<Record>(&args[0]) : nullptr;
        }
    };

    explicit SignalRecorder(FlowSignalHub& hub);

    const std::vector<Raised>& All() const { return _raised; }
    int Count(std::string_view name) const;
    // The last raise of that name, or null.
    const Raised* Last(std::string_view name) const;
    // The names in the order raised.
    std::vector<std::string> Names() const;
    void Clear() { _raised.clear(); }

private:
    std::vector<Raised> _raised;
    Engine::EventSubscription _subscription;
};

}  // namespace Vorn::Platform::FlowGraph
