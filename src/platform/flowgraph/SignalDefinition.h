#pragma once

#include "platform/flowgraph/SignalArgument.h"

#include <any>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::Platform::FlowGraph {

class FlowSignalHub;

// A named flow-graph signal and the types of its arguments, in order. Definitions are made by a
// FlowSignalHub (Define) and live as long as it; views keep a pointer to one in their editor
// fields (null: no signal set). An argument type of std::any accepts any value. Arguments are
// given in braces, `signal.RaiseGlobal({combo})`, and live on the caller's stack during the raise.
class SignalDefinition {
public:
    SignalDefinition(FlowSignalHub& hub, std::string name) : _hub(hub), _name(std::move(name)) {}

    template <typename... Args>
    static std::vector<std::type_index> Types() {
        return {std::type_index(typeid(Args))...};
    }

    const std::string& Name() const { return _name; }
    const std::vector<std::type_index>& ArgumentTypes() const { return _types; }
    // False while the signal is only known by name (listened to before anyone defined it).
    bool IsDefined() const { return _defined; }
    FlowSignalHub& Hub() const { return _hub; }

    // Why the arguments do not fit the definition, or nullopt when they do.
    std::optional<std::string> CheckArguments(std::span<const SignalArgument> args) const;

    // Raises globally: no sender, no receiver. False when the arguments were refused.
    bool RaiseGlobal(std::initializer_list<SignalArgument> args = {}) const;
    // Raises with a sender toward a receiver; `global` also reaches the global listeners.
    bool Raise(Engine::GameObject* sender, Engine::GameObject* receiver, bool global,
               std::initializer_list<SignalArgument> args = {}) const;

private:
    friend class FlowSignalHub;

    FlowSignalHub& _hub;
    std::string _name;
    std::vector<std::type_index> _types;
    bool _defined = false;
};

}  // namespace Vorn::Platform::FlowGraph
