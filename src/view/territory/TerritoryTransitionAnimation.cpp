/*
 * Sets the animators' triggers for a transition and starts routines that wait until the
 * characters' animation has played. One routine hides the characters after a closing, the other
 * announces the end of either kind. Start does not animate by itself: it fires the signal that
 * Init subscribed to, so an opening at start and one asked for from elsewhere both run through
 * OnSignal.
 */
#include "view/territory/TerritoryTransitionAnimation.h"

#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransition.h"
#include "signals/TerritoryTransitionFinished.h"

namespace Vorn::View::Territory {

using Platform::Engine::NextFrame;
using Platform::Engine::Routine;
using Platform::Engine::WaitUntil;
using Signals::Transition;

void TerritoryTransitionAnimation::Init(Platform::Signals::SignalHub& signalBus) {
    _signalBus = &signalBus;
    _onTransition = signalBus.Subscribe<Signals::TerritoryTransition>(
        [this](const Signals::TerritoryTransition& transition) { OnSignal(transition.kind); });
}

void TerritoryTransitionAnimation::Start() {
    if (!transitionOnStart) return;
    if (!_signalBus) {
        Platform::Log::Warning("TerritoryTransitionAnimation started before Init");
        return;
    }
    _signalBus->Fire(Signals::TerritoryTransition{Transition::Open});
}

void TerritoryTransitionAnimation::OnSignal(Transition kind) {
    bool closing = kind == Transition::Close;
    // A quick re-opening must not be undone by the hiding of the closing before it.
    _hiding.Stop();
    // A closing keeps the characters active until their animation has played; an opening activates
    // them before its trigger is set.
    if (closing)
        _hiding = StartRoutine(Hide());
    else if (_chracters)
        _chracters->SetActive(true);
    if (TransitionAnimator) TransitionAnimator->SetTrigger(closing ? "Disappear" : "Appear");
    if (BackgroundAnimator) BackgroundAnimator->SetTrigger(closing ? "GoUp" : "GoDown");
    StartRoutine(Finish(kind));
}

// With FinishedAt at 0.98, a normalized time of 0.97 still waits and 0.98 ends the wait.
bool TerritoryTransitionAnimation::TransitionPlayed() const {
    // Without an animator there is nothing to wait for.
    return !TransitionAnimator || TransitionAnimator->NormalizedTime(0) >= FinishedAt;
}

Routine TerritoryTransitionAnimation::Hide() {
    // The trigger was set in this same frame, so the animator may still report the previous state,
    // whose time can already be past FinishedAt. Waiting one frame keeps that old time from ending
    // the wait at once.
    co_await NextFrame{};
    co_await WaitUntil{[this] { return TransitionPlayed(); }};
    if (_chracters) _chracters->SetActive(false);
}

Routine TerritoryTransitionAnimation::Finish(Transition kind) {
    co_await NextFrame{};
    co_await WaitUntil{[this] { return TransitionPlayed(); }};
    // The routine holds its own copy of kind, so it reports the transition it was started for.
    if (_signalBus) _signalBus->Fire(Signals::TerritoryTransitionFinished{kind});
}

}  // namespace Vorn::View::Territory
