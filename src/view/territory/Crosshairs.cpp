/*
 * Keeps the crosshairs on the characters while an attack scene moves in, and turns taps on them
 * into shots. A transition start shows the crosshairs and, in an attack, starts a per-frame
 * routine that the transition's end stops. A tap runs from OnEnemyClick to the raid or the attack
 * handler, which works out a payout, offers it to the attack controller and raises the flow signal
 * only when the controller accepts it. Crosshairs and character views are matched by their
 * position in two lists, so both must have the same order.
 */
#include "view/territory/Crosshairs.h"

#include "controller/AttackController.h"
#include "controller/ShieldController.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/IShields.h"
#include "model/ITargetData.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransition.h"
#include "signals/TerritoryTransitionFinished.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/EventForwarder.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/flow_graph/signals/RaidShot.h"
#include "view/territory/CharacterView.h"
#include "view/territory/TerritoryView.h"

#include <algorithm>
#include <any>

namespace Vorn::View::Territory {

using Model::InteractionMode;
using Platform::Engine::GameObject;
using Platform::Engine::NextFrame;
using Platform::Engine::Routine;
using Signals::Transition;

void Crosshairs::Init(Platform::Signals::SignalHub& signalBus, Controller::AttackController& attack,
                      Model::IShields& shields, Controller::ShieldController& shieldController,
                      Controller::Balancing::IAttackPayoutCalculator& attackPayouts,
                      Controller::Balancing::IRaidPayoutCalculator& raidPayouts, Model::ITargetData& target,
                      Model::IBets& bets) {
    _attack = &attack;
    _shields = &shields;
    _shieldController = &shieldController;
    _attackPayouts = &attackPayouts;
    _raidPayouts = &raidPayouts;
    _target = &target;
    _bets = &bets;
    // The list is taken once, here, so the territory view must already know its characters when
    // Init runs.
    if (_territoryView) _characterViews = _territoryView->Characters();
    _onTransition = signalBus.Subscribe<Signals::TerritoryTransition>(
        [this](const Signals::TerritoryTransition& s) { OnTransitionStart(s.kind); });
    _onTransitionFinished = signalBus.Subscribe<Signals::TerritoryTransitionFinished>(
        [this](const Signals::TerritoryTransitionFinished& s) { OnTransitionFinished(s.kind); });
}

// In any mode but an attack the crosshairs are only switched on and stay where the scene placed
// them.
void Crosshairs::OnTransitionStart(Transition transition) {
    if (transition == Transition::Close || !_attack) return;
    if (_attack->Mode() == InteractionMode::Attack) {
        // Ends a loop left over from an earlier start, so that two do not run side by side.
        _tracking.Stop();
        // Placed once at once, so that no crosshair shows at a stale place in this frame.
        MoveCrosshairsToCharacters();
        _tracking = StartRoutine(Track());
    }
    for (GameObject* crosshair : _characterCrosshairs)
        if (crosshair) crosshair->SetActive(true);
}

void Crosshairs::OnTransitionFinished(Transition) {
    if (_attack && _attack->Mode() == InteractionMode::Attack) _tracking.Stop();
}

Routine Crosshairs::Track() {
    // The loop has no end of its own and runs until the handle is stopped. It waits first because
    // OnTransitionStart has already placed the crosshairs for the current frame.
    for (;;) {
        co_await NextFrame{};
        MoveCrosshairsToCharacters();
    }
}

void Crosshairs::MoveCrosshairsToCharacters() {
    // The shorter list sets the limit: with five crosshairs and four views, the fifth crosshair is
    // not moved.
    size_t count = std::min(_characterViews.size(), _characterCrosshairs.size());
    for (size_t i = 0; i < count; ++i) {
        if (!_characterViews[i] || !_characterCrosshairs[i]) continue;
        _characterCrosshairs[i]->Transform().SetWorldPosition(_characterViews[i]->Transform().WorldPosition());
    }
}

void Crosshairs::OnEnemyClick(GameObject& crosshair) {
    if (!_attack) {
        Platform::Log::Warning("Crosshairs used before Init");
        return;
    }
    auto found = std::find(_characterCrosshairs.begin(), _characterCrosshairs.end(), &crosshair);
    if (found == _characterCrosshairs.end()) {
        Platform::Log::Warning("Crosshairs: {0} is not a crosshair", crosshair.Name());
        return;
    }
    // The position in the list becomes the index given to the controller and, in an attack, the
    // index of the character view.
    auto index = static_cast<int32_t>(found - _characterCrosshairs.begin());
    PlayCoinEffect(crosshair);
    // Every mode other than a raid is handled as an attack.
    if (_attack->Mode() == InteractionMode::Raid)
        OnRaidTap(crosshair, index);
    else
        OnAttackTap(index);
}

void Crosshairs::PlayCoinEffect(GameObject& crosshair) {
    if (!_coinParticleSystemObj) return;
    _coinParticleSystemObj->Transform().SetWorldPosition(crosshair.Transform().WorldPosition());
    if (auto* forwarder = _coinParticleSystemObj->GetComponent<FlowGraph::EventForwarder>()) forwarder->OnFunction();
}

void Crosshairs::OnRaidTap(GameObject& crosshair, int32_t index) {
    // Read before DidAttack, so that the signal can carry the sum from both sides of the shot.
    int64_t before = _attack->PayoutSum();
    int64_t payout = _raidPayouts->GetPayout(_attack->MaxRaidPayout());
    // A refused tap ends here without a signal. The shots left and the second sum are read only
    // after the controller has accepted the tap.
    if (!_attack->DidAttack(index, payout, false)) return;
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
        _signal, {FlowSignals::RaidShot{&crosshair, true, _attack->Attacks(), payout, before, _attack->PayoutSum()}});
}

void Crosshairs::OnAttackTap(int32_t index) {
    bool shielded;
    // A queued decision wins over the target's shields, and it counts even when it holds false: a
    // queued false against a target with 2 shields is a hit. Clearing it limits it to this one
    // tap, and later taps fall back to the shield count.
    if (std::optional<bool> queued = _shields->QueuedShieldedAttack()) {
        shielded = *queued;
        _shieldController->ClearQueuedShieldedAttack();
    } else {
        shielded = _target->Shields() > 0;
    }
    // A blocked shot leaves the character as it is. The bounds check covers a crosshair that has
    // no view at its index.
    if (!shielded && static_cast<size_t>(index) < _characterViews.size() && _characterViews[index])
        _characterViews[index]->DecreaseLevelVisual();
    // The calculator is told about the shield because the payout is asked for blocked shots as
    // well as for hits.
    int64_t payout = _attackPayouts->GetPayout(shielded);
    if (!_attack->DidAttack(index, payout, shielded)) return;
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_signal, {FlowSignals::AttackShot{shielded, payout}});
}

}  // namespace Vorn::View::Territory
