#pragma once

#include "platform/engine/routine/Routine.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "signals/Transition.h"

namespace Vorn::Platform::Engine {
class Animator;
class GameObject;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::Territory {

// Opens and closes the territory: plays the characters' and the background's animations on
// TerritoryTransition and fires TerritoryTransitionFinished once the characters' animation has
// (nearly) played out, never in the frame of the TerritoryTransition that started it. Sits on an
// object that stays active; the characters' object is shown and hidden.
class TerritoryTransitionAnimation final : public Platform::Engine::Component {
public:
    // The share of the state's time after which a transition counts as played.
    static constexpr float FinishedAt = 0.98f;

    // Editor fields: set by the scene content after AddComponent.
    Platform::Engine::Animator* TransitionAnimator = nullptr;
    Platform::Engine::Animator* BackgroundAnimator = nullptr;
    Platform::Engine::GameObject* _chracters = nullptr;
    // Fires TerritoryTransition (Open) when the object starts: the territory scenes open at once.
    bool transitionOnStart = false;

    void Init(Platform::Signals::SignalHub& signalBus);

    void OnSignal(Signals::Transition kind);

protected:
    void Start() override;

private:
    bool TransitionPlayed() const;
    Platform::Engine::Routine Hide();
    Platform::Engine::Routine Finish(Signals::Transition kind);

    Platform::Signals::SignalHub* _signalBus = nullptr;
    Platform::Signals::Connection _onTransition;
    Platform::Engine::RoutineHandle _hiding;
};

}  // namespace Vorn::View::Territory
