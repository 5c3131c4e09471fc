/*
 * Polls the Escape key, as which Android's back button arrives, and turns it into a global flow
 * signal; ending the activity is a separate call.
 */
#include "view/ui/BackButtonQuit.h"

#include "platform/engine/core/AndroidBridge.h"
#include "platform/engine/input/Input.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View::UI {

void BackButtonQuit::CloseApp(Platform::Engine::AndroidBridge& android) { android.CallActivity("finish"); }

void BackButtonQuit::Update(float) {
    if (Services().input.GetKey(Platform::Engine::KeyCode::Escape))
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(Signal);
}

}  // namespace Vorn::View::UI
