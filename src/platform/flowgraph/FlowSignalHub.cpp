/*
 * Routes named signals to their listeners through one channel per name, made when the name is
 * first defined or listened to by name. A raise finds the signal's channel, checks the arguments
 * against the defined types, then invokes the observers, the global listeners and the receiver
 * listeners in that order. Listening by name may come before Define, which fills in the definition
 * the channel already holds.
 */
#include "platform/flowgraph/FlowSignalHub.h"

#include "platform/engine/scene/ObjectRef.h"
#include "platform/log/Log.h"

namespace Vorn::Platform::FlowGraph {

// The definition's address serves as the signal's identity in ChannelOf, so it must stay put while
// the channel lives.
struct FlowSignalHub::Channel {
    std::unique_ptr<SignalDefinition> definition;
    Engine::Event<const SignalEvent&> global;
    Engine::Event<const SignalEvent&> receivers;
};

namespace {

std::string TypeName(const std::type_index& type) { return type.name(); }

}  // namespace

std::optional<std::string> SignalDefinition::CheckArguments(std::span<const SignalArgument> args) const {
    // Until Define has set the types, any arguments pass.
    if (!_defined) return std::nullopt;
    if (args.size() != _types.size())
        return fmt::format("expects {0} arguments, got {1}", _types.size(), args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // A type of std::any accepts whatever stands at that position: with {int, std::any}, a
        // double first is refused, a double second is not.
        if (_types[i] == std::type_index(typeid(std::any))) continue;
        if (std::type_index(args[i].Type()) != _types[i])
            return fmt::format("argument {0} is a {1}, expected a {2}", i, TypeName(args[i].Type()), TypeName(_types[i]));
    }
    return std::nullopt;
}

bool SignalDefinition::RaiseGlobal(std::initializer_list<SignalArgument> args) const {
    return _hub.RaiseGlobal(*this, args);
}

bool SignalDefinition::Raise(Engine::GameObject* sender, Engine::GameObject* receiver, bool global,
                             std::initializer_list<SignalArgument> args) const {
    return _hub.Raise(*this, sender, receiver, global, args);
}

FlowSignalHub::FlowSignalHub() = default;
FlowSignalHub::~FlowSignalHub() = default;

FlowSignalHub::Channel& FlowSignalHub::ChannelFor(std::string_view name) {
    auto it = _channels.find(name);
    if (it != _channels.end()) return *it->second;
    auto channel = std::make_unique<Channel>();
    channel->definition = std::make_unique<SignalDefinition>(*this, std::string(name));
    Channel& ref = *channel;
    _channels.emplace(std::string(name), std::move(channel));
    return ref;
}

FlowSignalHub::Channel* FlowSignalHub::ChannelOf(const SignalDefinition& signal) {
    auto it = _channels.find(signal.Name());
    // Another hub may hold a signal of the same name, so the address must match as well.
    if (it == _channels.end() || it->second->definition.get() != &signal) return nullptr;
    return it->second.get();
}

SignalDefinition& FlowSignalHub::Define(std::string_view name, std::vector<std::type_index> argumentTypes) {
    Channel& channel = ChannelFor(name);
    SignalDefinition& definition = *channel.definition;
    // The first Define wins: after {int}, a second call with {float} only warns, and raises are
    // still checked against {int}.
    if (!definition._defined) {
        definition._types = std::move(argumentTypes);
        definition._defined = true;
    } else if (definition._types != argumentTypes) {
        Log::Warning("FlowGraph: {0} defined again with other argument types", name);
    }
    return definition;
}

// Makes no channel, unlike ChannelFor; the result may be a signal so far only listened to, with no
// types set.
SignalDefinition* FlowSignalHub::Find(std::string_view name) const {
    auto it = _channels.find(name);
    return it == _channels.end() ? nullptr : it->second->definition.get();
}

bool FlowSignalHub::RaiseGlobal(const SignalDefinition& signal, std::initializer_list<SignalArgument> args) {
    return Raise(signal, nullptr, nullptr, true, args);
}

bool FlowSignalHub::Raise(const SignalDefinition& signal, Engine::GameObject* sender, Engine::GameObject* receiver,
                          bool global, std::initializer_list<SignalArgument> args) {
    Channel* channel = ChannelOf(signal);
    if (!channel) {
        Log::Error("FlowGraph: {0} belongs to another hub", signal.Name());
        return false;
    }
    // Only a view of the caller's list, which ends with the raising expression.
    const std::span<const SignalArgument> arguments(args.begin(), args.size());
    if (auto problem = signal.CheckArguments(arguments)) {
        Log::Error("FlowGraph: {0}: {1}", signal.Name(), *problem);
        return false;
    }
    // A global raise needs no receiver; given one, it reaches both groups of listeners.
    if (!global && !receiver) {
        Log::Warning("FlowGraph: {0} raised toward no receiver", signal.Name());
        return false;
    }
    SignalEvent event{signal, sender, receiver, global, arguments};
    // Observers come after the checks, so they see no refused raise.
    _observers.Invoke(event);
    if (global) channel->global.Invoke(event);
    if (receiver) channel->receivers.Invoke(event);
    // True means the raise was accepted, even if nobody listens.
    return true;
}

Engine::EventSubscription FlowSignalHub::ListenGlobal(const SignalDefinition& signal, Handler handler) {
    Channel* channel = ChannelOf(signal);
    if (!channel) {
        Log::Error("FlowGraph: {0} belongs to another hub", signal.Name());
        // The handler is dropped and the caller gets an empty subscription.
        return {};
    }
    return channel->global.Subscribe(std::move(handler));
}

Engine::EventSubscription FlowSignalHub::ListenGlobal(std::string_view name, Handler handler) {
    return ChannelFor(name).global.Subscribe(std::move(handler));
}

Engine::EventSubscription FlowSignalHub::ListenAsReceiver(const SignalDefinition& signal, Engine::GameObject& receiver,
                                                          Handler handler) {
    Channel* channel = ChannelOf(signal);
    if (!channel) {
        Log::Error("FlowGraph: {0} belongs to another hub", signal.Name());
        return {};
    }
    Engine::ObjectRef target(receiver);
    // All receivers of a signal share one event, so each wrapper compares its own object: with
    // three objects listening, a raise toward one runs three wrappers and one handler. The
    // ObjectRef is resolved at each raise, and a null result skips the handler.
    return channel->receivers.Subscribe([target, handler = std::move(handler)](const SignalEvent& event) {
        Engine::GameObject* object = target.Get();
        if (object && object == event.receiver) handler(event);
    });
}

Engine::EventSubscription FlowSignalHub::ListenAsReceiver(std::string_view name, Engine::GameObject& receiver,
                                                          Handler handler) {
    // The definition comes from this hub's own channel, so the ownership check in the other
    // overload passes.
    return ListenAsReceiver(*ChannelFor(name).definition, receiver, std::move(handler));
}

Engine::EventSubscription FlowSignalHub::Observe(Handler handler) { return _observers.Subscribe(std::move(handler)); }

}  // namespace Vorn::Platform::FlowGraph
