#pragma once

#include "game/SlotSignals.h"
#include "platform/flowgraph/Flow.h"

#include <string>

namespace Vorn::Content {

class ToastPanel;

// The Game scene's graph of the toasts: each toast signal becomes a notice on the toast panel.
class ToastFlow final : public Platform::FlowGraph::Flow {
public:
    ToastFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, ToastPanel& panel)
        : Flow(hub), _signals(signals), _panel(panel) {}

protected:
    void Awake() override;

private:
    SlotSignals _signals;
    ToastPanel& _panel;
};

}  // namespace Vorn::Content
