#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/flowgraph/SignalEvent.h"

#include <initializer_list>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::Platform::FlowGraph {

// The flow-graph package's signal bus: what the views raise and the flow classes (the C++ stand-ins
// for the editor's graphs) listen to. One hub lives as long as the application.
//
// Delivery, synchronous and in subscription order:
// - a global raise reaches every global listener of the signal, and the listeners bound to the
//   raise's receiver when it has one;
// - a raise that is not global reaches only the listeners bound to its receiver; without a
//   receiver it is logged ("FlowGraph: {0} raised toward no receiver") and reaches nobody.
// Arguments that do not fit the definition are logged ("FlowGraph: {0}: {1}") and the raise is
// dropped. Observers (SignalRecorder) see every accepted raise.
//
// Listeners are EventSubscriptions: they end when the subscription is destroyed, or with the hub.
class FlowSignalHub {
public:
    using Handler = std::function<void(const SignalEvent&)>;

    FlowSignalHub();
    ~FlowSignalHub();
    FlowSignalHub(const FlowSignalHub&) = delete;
    FlowSignalHub& operator=(const FlowSignalHub&) = delete;

    // The signal of that name, defined with these argument types. Defining a name again returns the
    // same definition; different types are logged as a warning and the first ones kept.
    SignalDefinition& Define(std::string_view name, std::vector<std::type_index> argumentTypes = {});
    // The signal whose payload is one Record: a struct that names its signal
    // (`static constexpr std::string_view Name`) and carries the values as fields. Raised with
    // `signal.RaiseGlobal({Record{...}})`, read with `event.Payload<Record>()`.
    template <typename Record>
    SignalDefinition& Define() {
        static_assert(SignalArgument::FitsInline<Record>,
                      "a signal's record travels inside its argument, so that raising it allocates nothing");
        return Define(Record::Name, SignalDefinition::Types<Record>());
    }
    // The signal, or null when nobody has defined it or listened to it.
    SignalDefinition* Find(std::string_view name) const;

    bool RaiseGlobal(const SignalDefinition& signal, std::initializer_list<SignalArgument> args = {});
    bool Raise(const SignalDefinition& signal, Engine::GameObject* sender, Engine::GameObject* receiver, bool global,
               std::initializer_list<SignalArgument> args = {});

    [[nodiscard]] Engine::EventSubscription ListenGlobal(const SignalDefinition& signal, Handler handler);
    // By name; a name not defined yet is remembered and bound when it is defined.
    [[nodiscard]] Engine::EventSubscription ListenGlobal(std::string_view name, Handler handler);
    // Raises toward `receiver`; the listener is not called once the receiver is destroyed.
    [[nodiscard]] Engine::EventSubscription ListenAsReceiver(const SignalDefinition& signal,
                                                             Engine::GameObject& receiver, Handler handler);
    [[nodiscard]] Engine::EventSubscription ListenAsReceiver(std::string_view name, Engine::GameObject& receiver,
                                                             Handler handler);
    // Every accepted raise of any signal.
    [[nodiscard]] Engine::EventSubscription Observe(Handler handler);

private:
    struct Channel;
    Channel& ChannelFor(std::string_view name);
    Channel* ChannelOf(const SignalDefinition& signal);

    std::map<std::string, std::unique_ptr<Channel>, std::less<>> _channels;
    Engine::Event<const SignalEvent&> _observers;
};

}  // namespace Vorn::Platform::FlowGraph
