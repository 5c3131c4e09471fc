#include "attack/AttackFlow.h"

#include "model/IBets.h"
#include "model/ICharacters.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/routine/Wait.h"
#include "utility/FlowGraphExtensions.h"
#include "view/ResourceView.h"
#include "view/attack/AttackClose.h"
#include "view/territory/Crosshairs.h"
#include "view/territory/TerritoryTargetView.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::Engine::Routine;
using Platform::FlowGraph::SignalEvent;

AttackFlow::AttackFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& shot,
                       const Model::IBets& bets, const Parts& parts)
    : Flow(hub), _shot(shot), _bets(bets), _parts(parts) {}

void AttackFlow::Awake() {
    for (size_t i = 0; i < _parts.crosshairButtons.size(); ++i) {
        Platform::Engine::Button* button = _parts.crosshairButtons[i];
        if (!button) continue;
        _onCrosshair[i] = button->Clicked().Subscribe([this, button] {
            if (_parts.crosshairs) _parts.crosshairs->OnEnemyClick(button->GetGameObject());
        });
    }
    if (_parts.collect) _onCollect = _parts.collect->Clicked().Subscribe([this] { Collect(); });
    OnGlobal(_shot, [this](const SignalEvent& e) {
        if (_parts.mode == Model::InteractionMode::Raid) {
            auto* crosshair = e.Arg<GameObject*>(0);
            auto* left = e.Arg<int32_t>(2);
            auto* payout = e.Arg<int64_t>(3);
            auto* before = e.Arg<int64_t>(4);
            auto* after = e.Arg<int64_t>(5);
            if (crosshair && left && payout && before && after) OnRaidShot(*crosshair, *left, *payout, *before, *after);
        } else {
            auto* shielded = e.Arg<bool>(0);
            auto* payout = e.Arg<int64_t>(1);
            if (shielded && payout) OnAttackShot(*shielded, *payout);
        }
    });
    if (_parts.result) _parts.result->SetActive(false);
    for (GameObject* loot : _parts.loot)
        if (loot) loot->SetActive(false);
}

void AttackFlow::Update(float) {
    if (_parts.mode != Model::InteractionMode::Attack || !_parts.hintText || !_parts.characters) return;
    bool built = false;
    for (int32_t i = 0; i < static_cast<int32_t>(_parts.crosshairButtons.size()) && !built; ++i) built = _parts.characters->GetState(i).Level > 0;
    _parts.hintText->SetText(built ? AttackHint : EmptyTerritoryHint);
}

void AttackFlow::OnAttackShot(bool shielded, int64_t payout) {
    HideCrosshairs();
    // What the collect button pays: an attack's payout counts the bet.
    int64_t amount = payout * std::max<int64_t>(1, _bets.CurrentModificator());
    StartRoutine(ShowResult(shielded ? "BLOCKED BY A SHIELD!" : "DIRECT HIT!", amount, ResultDelaySeconds));
}

void AttackFlow::OnRaidShot(GameObject* crosshair, int32_t left, int64_t payout, int64_t before, int64_t after) {
    for (size_t i = 0; i < _parts.crosshairButtons.size(); ++i) {
        if (!_parts.crosshairButtons[i] || &_parts.crosshairButtons[i]->GetGameObject() != crosshair) continue;
        crosshair->SetActive(false);
        if (GameObject* loot = _parts.loot[i]) {
            loot->Transform().SetWorldPosition(crosshair->Transform().WorldPosition());
            loot->SetActive(true);
            if (auto* label = loot->GetComponentInChildren<Platform::Engine::Text>())
                label->SetText(fmt::format("+{0}", View::ResourceView::CoinFormat(payout)));
        }
    }
    if (_parts.hint) _parts.hint->SetActive(false);
    if (_parts.total) {
        if (GameObject* panel = _parts.total->GetGameObject().Parent()) panel->SetActive(true);
        StartRoutine(CountUp(_parts.total, "RAIDED ", before, after));
    }
    if (left <= 0) {
        HideCrosshairs();
        StartRoutine(ShowResult("RAID COMPLETE!", after, CountUpSeconds));
    }
}

void AttackFlow::HideCrosshairs() {
    for (Platform::Engine::Button* button : _parts.crosshairButtons)
        if (button) button->GetGameObject().SetActive(false);
    if (_parts.hint) _parts.hint->SetActive(false);
}

Routine AttackFlow::ShowResult(const char* title, int64_t amount, double delay) {
    co_await Platform::Engine::WaitForSeconds{delay};
    if (_parts.result) _parts.result->SetActive(true);
    if (_parts.resultTitle) _parts.resultTitle->SetText(title);
    co_await CountUp(_parts.resultAmount, "+", 0, amount);
}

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
    if (_collected) return;
    _collected = true;
    // The next target is chosen as the scene ends: its territory must not replace this one.
    if (_parts.target) _parts.target->SetEnabled(false);
    if (_parts.close) _parts.close->CloseAttack();
}

}  // namespace Vorn::Content
