#pragma once

#include "platform/di/Roles.h"
#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View {

// Reports when the application leaves or comes back to the foreground: AppFocus(false) once when
// it loses the focus or is paused, AppFocus(true) once when it has both back. The first focus of
// the run fires nothing (the application was never away).
//
// Lives on the app-wide context object, bound there by the composition (ProjectContext, through
// Installer::BindComponent). The app-wide container hands it the hub and, when torn down, takes it
// away again (Dispose), so a late report never reaches a hub that is gone.
class AppFocusDetection final : public Platform::Engine::Component, public Platform::DI::IDisposable {
public:
    void Init(Platform::Signals::SignalHub& signalBus);
    void Dispose() override;

    // The engine's reports (public so the composition and tests can hand them on directly).
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Combine();

    Platform::Signals::SignalHub* _signalBus = nullptr;
    bool _focus = false;
    bool _pause = false;
    bool _paused = false;
};

}  // namespace Vorn::View
