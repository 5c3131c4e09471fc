#pragma once

#include "platform/flowgraph/SignalArgument.h"

#include <cstddef>
#include <span>

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::Platform::FlowGraph {

class SignalDefinition;

// One raise of a flow-graph signal, as its listeners see it. Valid only during the call.
struct SignalEvent {
    const SignalDefinition& signal;
    Engine::GameObject* sender;
    Engine::GameObject* receiver;
    bool global;
    std::span<const SignalArgument> args;

    // The argument at `index` if it holds a T, else null.
    template <typename T>
    const T* Arg(size_t index) const {
        return index < args.size() ? args[index].template Get<T>() : nullptr;
    }

    // The payload of a signal defined with a record (FlowSignalHub::Define<Record>), read by
    // field; null when the raise carried something else.
    template <typename Record>
    const Record* Payload() const {
        return args.size() == 1 ? args[0].template Get<Record>() : nullptr;
    }
};

}  // namespace Vorn::Platform::FlowGraph
