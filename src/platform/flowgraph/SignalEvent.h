#pragma once

#include <any>
#include <cstddef>
#include <vector>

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
    const std::vector<std::any>& args;

    // The argument at `index` if it holds a T, else null.
    template <typename T>
    const T* Arg(size_t index) const {
        return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
    }
};

}  // namespace Vorn::Platform::FlowGraph
