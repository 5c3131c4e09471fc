/*
 * Turns game events into calls on the audio service. AddTo registers an injection that creates the
 * flow only where audio exists; Awake then connects flow-graph signals, button taps and model
 * changes to clips, while Start begins the music and listens to the reels. Most handlers just play
 * a clip, but the reel loop has to be stopped again, and shield and revenge sounds depend on the
 * last amount seen. OnDestroy ends a reel loop that is still running.
 */
#include "common/SoundFlow.h"

#include "common/SoundBank.h"
#include "vocabulary/TargetCombo.h"
#include "installer/SceneWiring.h"
#include "model/IShields.h"
#include "model/Revenge.h"
#include "platform/audio/IAudio.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Scene.h"
#include "platform/flowgraph/SignalEvent.h"
#include "platform/signals/SignalHub.h"
#include "signals/RevengeAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"
#include "view/flow_graph/signals/AdditionalSpins.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/flow_graph/signals/AttackToast.h"
#include "view/flow_graph/signals/MaxBetModificatorToast.h"
#include "view/flow_graph/signals/PlayerReward.h"
#include "view/flow_graph/signals/RaidShot.h"
#include "view/flow_graph/signals/ViewTerritoryToast.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachine.h"

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;
using Sound = SoundBank::Sound;
using Tables::ComboCategories;
using Tables::ComboValues;

namespace {

uint16_t Id(Sound sound) { return SoundBank::Id(sound); }

}  // namespace

void SoundFlow::AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    auto& object = scene.CreateObject("SoundFlow");
    // The object exists at once, but the component is added only when the injection runs and the
    // container can be asked for its parts.
    wiring.AddInjection([&object](Platform::DI::Container& c) {
        auto* audio = c.TryResolve<Platform::Audio::IAudio>();
        if (!audio) return;  // the rules alone: nothing to play on
        // The signal hub and both models may be null, and Awake checks them before use. Audio is
        // known to be present here, which is why the rest of the class uses it unchecked.
        Parts parts{audio, c.TryResolve<Platform::Signals::SignalHub>(), c.TryResolve<Model::IShields>(),
                    c.TryResolve<Model::Revenge>()};
        object.AddComponent<SoundFlow>(c.Resolve<Platform::FlowGraph::FlowSignalHub>(), parts);
    });
}

void SoundFlow::Play(uint16_t clip, float gain, float delay) { _parts.audio->Play(clip, gain, delay); }

void SoundFlow::Awake() {
    OnGlobal("StartedSpinning", [this](const SignalEvent&) {
        // Remembered so that OnDestroy knows whether the loop still has to be stopped.
        _reelsRunning = true;
        _parts.audio->PlayLoop(SoundBank::ReelSlot, Id(Sound::ReelSpin), ReelGain);
    });
    OnGlobal("StoppedSpinning", [this](const SignalEvent&) {
        _reelsRunning = false;
        _parts.audio->StopLoop(SoundBank::ReelSlot);
    });
    OnGlobal(View::FlowSignals::PlayerReward::Name, [this](const SignalEvent& e) { OnReward(e); });
    OnGlobal(View::FlowSignals::AdditionalSpins::Name, [this](const SignalEvent& e) {
        const auto* gained = e.Payload<View::FlowSignals::AdditionalSpins>();
        // A raise without a payload, or one that brings no spins, stays silent.
        if (gained && gained->spins > 0) Play(Id(Sound::EnergyGain));
    });
    for (std::string_view toast : {std::string_view("EnergyDrainedToast"), View::FlowSignals::MaxBetModificatorToast::Name,
                                   View::FlowSignals::AttackToast::Name, View::FlowSignals::ViewTerritoryToast::Name})
        OnGlobal(toast, [this](const SignalEvent&) { Play(Id(Sound::Toast)); });
    OnGlobal(View::FlowSignals::AttackShot::Name, [this](const SignalEvent& e) {
        Play(Id(Sound::HammerShot));
        const auto* shot = e.Payload<View::FlowSignals::AttackShot>();
        // The delay lets the blow be heard first and the block answer it.
        if (shot && shot->shielded) Play(Id(Sound::ShieldBlock), 1.0f, 0.12f);
    });
    OnGlobal(View::FlowSignals::RaidShot::Name, [this](const SignalEvent&) {
        Play(Id(Sound::RaidDig));
        Play(Id(Sound::RaidReveal), 1.0f, 0.25f);
    });
    OnGlobal("TriggerFrenzy", [this](const SignalEvent&) { Play(Id(Sound::BigWin)); });
    // An upgrade is raised toward the character it concerns, not globally: watched among all raises.
    _observer = Hub().Observe([this](const SignalEvent& e) {
        // Looked up on the first raise observed, and again on later ones until it is found. While
        // it is null the comparison below cannot match, so nothing plays.
        if (!_upgrade) _upgrade = Hub().Find("UpgradeSignal");
        // Signals are compared by address, not by name. The observer sees raises of every kind, so
        // the flow's own active state is checked here.
        if (&e.signal == _upgrade && IsActiveAndEnabled()) Play(Id(Sound::UpgradeStar));
    });
    _onTap = Services().input.ButtonTapped().Subscribe([this] { Play(Id(Sound::ButtonTap), 0.6f); });

    // Gains of shields and revenge, from whatever paid them (a spin, the shop, an ad, a bribe).
    if (_parts.signals && _parts.shields) {
        // The starting amount is read before subscribing; from a baseline of 0, even a loss from 3
        // to 2 would sound like a gain.
        _shields = _parts.shields->Amount();
        _onShields = _parts.signals->Subscribe<Signals::ShieldsAmountChanged>([this] {
            const int32_t now = _parts.shields->Amount();
            if (now > _shields) Play(Id(Sound::ShieldGain));
            // Updated after losses too: going from 3 to 2 is silent, but the next rise to 3 is
            // heard.
            _shields = now;
        });
    }
    if (_parts.signals && _parts.revenge) {
        // Same scheme as for the shields: baseline first, then only increases sound.
        _revenge = _parts.revenge->Amount();
        _onRevenge = _parts.signals->Subscribe<Signals::RevengeAmountChanged>([this] {
            const int32_t now = _parts.revenge->Amount();
            if (now > _revenge) Play(Id(Sound::RevengeGain));
            _revenge = now;
        });
    }
}

// A scene without a slot machine gets the music alone; otherwise each reel has its own
// subscription, kept in _onReels.
void SoundFlow::Start() {
    _parts.audio->PlayLoop(SoundBank::MusicSlot, Id(Sound::Music), MusicGain, /*music=*/true);
    // Each reel clicks as it comes to rest.
    if (auto* machine = GetGameObject().GetScene().FindComponent<View::SlotMachine::SlotMachine>())
        for (View::SlotMachine::Reel* reel : machine->Reels())
            _onReels.push_back(reel->StoppedSpinning.Subscribe([this](View::SlotMachine::Reel&) {
                Play(Id(Sound::ReelStop));
            }));
}

void SoundFlow::OnDestroy() {
    // If the scene goes away in the middle of a spin, this flow will not handle "StoppedSpinning"
    // any more, and the loop would run on. The music slot is left untouched.
    if (_reelsRunning) _parts.audio->StopLoop(SoundBank::ReelSlot);
    // These handlers capture `this`, so they are dropped before the base class tears down.
    _onReels.clear();
    _onTap = {};
    _observer = {};
    Flow::OnDestroy();
}

void SoundFlow::OnReward(const SignalEvent& e) {
    const auto* reward = e.Payload<View::FlowSignals::PlayerReward>();
    if (!reward) return;
    const Controller::TargetCombo* combo = &reward->combo;
    // Coins ring louder and longer the bigger the win; three of a kind adds the jingle.
    switch (combo->Category) {
        case ComboCategories::Coin:
        case ComboCategories::Bag:
            // Anything other than One or Two counts as large.
            Play(Id(combo->Amount == ComboValues::One   ? Sound::CoinSmall
                    : combo->Amount == ComboValues::Two ? Sound::CoinMedium
                                                        : Sound::CoinLarge));
            break;
        case ComboCategories::Shield:
        case ComboCategories::Energy:
        case ComboCategories::Attack:
        case ComboCategories::Raid: break;  // heard through their own gains or scenes
    }
    // Placed after the switch so that it covers every category: three shields get the jingle too,
    // and three coins get it over CoinLarge, slightly delayed and softer.
    if (combo->Amount == ComboValues::Three) Play(Id(Sound::BigWin), 0.9f, 0.15f);
}

}  // namespace Vorn::Content
