#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}

namespace Vorn::View::FlowGraph {

// Turns an event binding of the scene (a button, an animation event, another view) into a raise
// of a flow-graph signal from this object toward a target object.
class EventForwarder final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    const Platform::FlowGraph::SignalDefinition* Signal = nullptr;
    Platform::Engine::ObjectRef Target;  // the receiver; may be empty for a global raise
    bool Global = false;

    // Raises Signal with this object as sender and Target as receiver (also to the global
    // listeners when Global is set), with no arguments. Without a signal it logs a warning and
    // raises nothing; a target destroyed meanwhile counts as no receiver.
    void OnFunction();
};

}  // namespace Vorn::View::FlowGraph
