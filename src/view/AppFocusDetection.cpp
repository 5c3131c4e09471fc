#include "view/AppFocusDetection.h"

#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"

namespace Vorn::View {

using Platform::DI::Container;

void AppFocusDetection::Install(Container& container) {
    container.Resolve<Platform::Signals::SignalHub>().Declare<Signals::AppFocus>(
        Platform::Signals::Subscribers::Optional);
    // Without a scene to live in (the rules alone, in tools and rule tests) there is nothing to
    // detect.
    if (!container.RootObject()) return;
    container
        .BindExternal<AppFocusDetection>(
            [](Container& c) -> AppFocusDetection& { return c.RootObject()->AddComponent<AppFocusDetection>(); })
        .InitBy(&AppFocusDetection::Init);
}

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
    if (paused == _paused) return;
    _paused = paused;
    _signalBus->Fire(Signals::AppFocus(!paused));
}

}  // namespace Vorn::View
