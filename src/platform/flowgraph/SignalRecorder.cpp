/*
 * Turns each raise the hub reports to its observers into a record that owns its data, kept in
 * order and searched by name.
 */
#include "platform/flowgraph/SignalRecorder.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/flowgraph/FlowSignalHub.h"

namespace Vorn::Platform::FlowGraph {

SignalRecorder::SignalRecorder(FlowSignalHub& hub) {
    // The handler writes to _raised, which is declared before _subscription and so outlives it on
    // destruction.
    _subscription = hub.Observe([this](const SignalEvent& event) {
        Raised raised;
        raised.name = event.signal.Name();
        raised.senderName = event.sender ? event.sender->Name() : "";
        raised.receiverName = event.receiver ? event.receiver->Name() : "";
        raised.sender = event.sender;
        raised.receiver = event.receiver;
        raised.global = event.global;
        raised.args.reserve(event.args.size());
        // The arguments live only during the raise, so each is copied out; an empty one becomes an
        // empty std::any and keeps its position.
        for (const auto& argument : event.args) raised.args.push_back(argument.ToAny());
        _raised.push_back(std::move(raised));
    });
}

int SignalRecorder::Count(std::string_view name) const {
    int n = 0;
    for (const auto& r : _raised) n += r.name == name ? 1 : 0;
    return n;
}

const SignalRecorder::Raised* SignalRecorder::Last(std::string_view name) const {
    // Runs from the newest back. The pointer leads into the vector, so a later raise or Clear()
    // can invalidate it.
    for (auto it = _raised.rbegin(); it != _raised.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

std::vector<std::string> SignalRecorder::Names() const {
    std::vector<std::string> names;
    names.reserve(_raised.size());
    for (const auto& r : _raised) names.push_back(r.name);
    return names;
}

}  // namespace Vorn::Platform::FlowGraph
