/*
 * Turns taps into shots and shots into what the player sees. A tapped crosshair goes to
 * Crosshairs, and nothing is shown until the shot signal comes back with a payload that fits the
 * mode. An attack ends on its first shot, while a raid goes on until the payload reports no shots
 * left. Both then end in ShowResult, a routine that waits, opens the result panel and counts the
 * amount up, after which Collect closes the scene once.
 */
#include "attack/AttackFlow.h"

#include "controller/AttackController.h"
#include "model/ICharacters.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "utility/FlowGraphExtensions.h"
#include "view/ResourceView.h"
#include "view/attack/AttackClose.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/flow_graph/signals/RaidShot.h"
#include "view/territory/Crosshairs.h"
#include "view/territory/TerritoryTargetView.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::Engine::Routine;
using Platform::FlowGraph::SignalEvent;

// Checks the parts that are needed in either mode. The ones left out (loot, hintText, total and
// characters) may be null and are tested where they are used.
AttackFlow::AttackFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& shot,
                       const Controller::AttackController& attack, const Parts& parts)
    : Flow(hub), _shot(shot), _attack(attack), _parts(parts) {
    Platform::FlowGraph::RequiredParts("AttackFlow")
        .Need("crosshairs", _parts.crosshairs)
        .Need("target", _parts.target)
        .Need("close", _parts.close)
        .Need("crosshairButtons", _parts.crosshairButtons)
        .Need("hint", _parts.hint)
        .Need("result", _parts.result)
        .Need("resultTitle", _parts.resultTitle)
        .Need("resultAmount", _parts.resultAmount)
        .Need("collect", _parts.collect)
        .Check();
}

void AttackFlow::Awake() {
    for (size_t i = 0; i < _parts.crosshairButtons.size(); ++i) {
        Platform::Engine::Button* button = _parts.crosshairButtons[i];
        _onCrosshair[i] =
            button->Clicked().Subscribe([this, button] { _parts.crosshairs->OnEnemyClick(button->GetGameObject()); });
    }
    _onCollect = _parts.collect->Clicked().Subscribe([this] { Collect(); });
    // Both modes share this handler, so the mode decides which payload type to ask for; a payload
    // of another type comes back null and is ignored.
    OnGlobal(_shot, [this](const SignalEvent& e) {
        if (_parts.mode == Model::InteractionMode::Raid) {
            if (const auto* shot = e.Payload<View::FlowSignals::RaidShot>()) OnRaidShot(*shot);
        } else {
            if (const auto* shot = e.Payload<View::FlowSignals::AttackShot>()) OnAttackShot(shot->shielded);
        }
    });
    _parts.result->SetActive(false);
    for (GameObject* loot : _parts.loot)
        if (loot) loot->SetActive(false);
}

// Asks again each frame and stops at the first character with a level above 0. Levels 0, 0, 3, 0,
// 0 stop at index 2 and give AttackHint; five zeros give EmptyTerritoryHint. A raid returns at
// once and keeps the hint it was built with.
void AttackFlow::Update(float) {
    if (_parts.mode != Model::InteractionMode::Attack || !_parts.hintText || !_parts.characters) return;
    bool built = false;
    for (int32_t i = 0; i < static_cast<int32_t>(_parts.crosshairButtons.size()) && !built; ++i)
        built = _parts.characters->GetState(i).Level > 0;
    _parts.hintText->SetText(built ? AttackHint : EmptyTerritoryHint);
}

// A shield changes only the title. The winnings are read now, as the routine is started, and not
// after its 0.6 second delay.
void AttackFlow::OnAttackShot(bool shielded) {
    HideCrosshairs();
    // What the collect button pays, as the rules reckon it (an attack's payout counts the bet).
    StartRoutine(ShowResult(shielded ? "BLOCKED BY A SHIELD!" : "DIRECT HIT!", _attack.Winnings(), ResultDelaySeconds));
}

void AttackFlow::OnRaidShot(const View::FlowSignals::RaidShot& shot) {
    GameObject* crosshair = shot.crosshair;
    // The payload names the crosshair by its object, so the buttons are searched for the index
    // that also picks the loot.
    for (size_t i = 0; i < _parts.crosshairButtons.size(); ++i) {
        if (&_parts.crosshairButtons[i]->GetGameObject() != crosshair) continue;
        crosshair->SetActive(false);
        if (GameObject* loot = _parts.loot[i]) {
            loot->Transform().SetWorldPosition(crosshair->Transform().WorldPosition());
            loot->SetActive(true);
            if (auto* label = loot->GetComponentInChildren<Platform::Engine::Text>())
                label->SetText(fmt::format("+{0}", View::ResourceView::CoinFormat(shot.payout)));
        }
    }
    _parts.hint->SetActive(false);
    if (_parts.total) {
        if (GameObject* panel = _parts.total->GetGameObject().Parent()) panel->SetActive(true);
        StartRoutine(CountUp(_parts.total, "RAIDED ", shot.before, shot.after));
    }
    // With the last shot, the hideouts left unopened go too. The result waits CountUpSeconds, so
    // the running total reaches its end first, and then shows the raid's whole sum, not the last
    // payout.
    if (shot.shotsLeft <= 0) {
        HideCrosshairs();
        StartRoutine(ShowResult("RAID COMPLETE!", shot.after, CountUpSeconds));
    }
}

void AttackFlow::HideCrosshairs() {
    for (Platform::Engine::Button* button : _parts.crosshairButtons) button->GetGameObject().SetActive(false);
    _parts.hint->SetActive(false);
}

// The title pointer is kept across the wait, so callers must pass text that outlives the routine,
// such as a literal.
Routine AttackFlow::ShowResult(const char* title, int64_t amount, double delay) {
    co_await Platform::Engine::WaitForSeconds{delay};
    _parts.result->SetActive(true);
    _parts.resultTitle->SetText(title);
    co_await CountUp(_parts.resultAmount, "+", 0, amount);
}

// Writes the starting value at once, then a new one each frame until t reaches 1. Going from 0 to
// 1000, t is 0.25 after 0.2 seconds; at 0.9 seconds the quotient 1.125 is cut to 1, so the last
// text shows the exact end value.
Routine AttackFlow::CountUp(Platform::Engine::Text* text, const char* prefix, int64_t from, int64_t to) {
    if (!text) co_return;
    Utility::FlowGraph::FlowGraphExtensions::LerpInt64 lerp{from, to, 0.0};
    double start = Services().time.GameTime();
    while (lerp.t < 1.0) {
        lerp.t = std::min(1.0, (Services().time.GameTime() - start) / CountUpSeconds);
        text->SetText(std::string(prefix) + View::ResourceView::CoinFormat(lerp.Evaluate()));
        if (lerp.t < 1.0) co_await Platform::Engine::NextFrame{};
    }
}

void AttackFlow::Collect() {
    // A second tap, or the back key clicking the same button, must not close the attack twice.
    if (_collected) return;
    _collected = true;
    // The next target is chosen as the scene ends: its territory must not replace this one.
    if (_parts.target) _parts.target->SetEnabled(false);
    if (_parts.close) _parts.close->CloseAttack();
}

}  // namespace Vorn::Content
