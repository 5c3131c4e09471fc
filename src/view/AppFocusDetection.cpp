/*
 * Folds the engine's separate focus and pause reports into one state and fires AppFocus only when
 * that state changes.
 */
#include "view/AppFocusDetection.h"

#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"

namespace Vorn::View {

void AppFocusDetection::Init(Platform::Signals::SignalHub& signalBus) { _signalBus = &signalBus; }

void AppFocusDetection::Dispose() { _signalBus = nullptr; }

void AppFocusDetection::OnApplicationFocus(bool hasFocus) {
    if (!_signalBus || hasFocus == _focus) return;
    _focus = hasFocus;
    Combine();
}

void AppFocusDetection::OnApplicationPause(bool paused) {
    if (!_signalBus || paused == _pause) return;
    _pause = paused;
    Combine();
}

void AppFocusDetection::Combine() {
    const bool paused = !_focus || _pause;
    // _paused starts false, so a first focus report without a pause computes false again and fires
    // nothing.
    if (paused == _paused) return;
    _paused = paused;
    _signalBus->Fire(Signals::AppFocus(!paused));
}

}  // namespace Vorn::View
