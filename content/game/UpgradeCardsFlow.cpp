#include "game/UpgradeCardsFlow.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/CoinAmountChanged.h"
#include "signals/TerritoryInitialization.h"
#include "signals/TerritoryUpdate.h"
#include "view/ResourceView.h"
#include "view/ui/UpgradeScreen.h"

#include <fmt/format.h>

namespace Vorn::Content {

using Platform::Engine::Color;

namespace {

constexpr int32_t TopLevel = 5;
const Color Gold = Color::FromBytes(255, 214, 80);
const Color Hurt = Color::FromBytes(255, 90, 80);
const Color TooDear = Color::FromBytes(200, 120, 120);

}  // namespace

UpgradeCardsFlow::UpgradeCardsFlow(Platform::FlowGraph::FlowSignalHub& hub, Platform::Signals::SignalHub& signalBus,
                                   View::UI::UpgradeScreen& screen, const std::array<Card, 5>& cards)
    : Flow(hub), _signalBus(signalBus), _screen(screen), _cards(cards) {}

void UpgradeCardsFlow::Awake() {
    for (int i = 0; i < 5; ++i) {
        if (!_cards[i].button) continue;
        _clicks[i] = _cards[i].button->Clicked().Subscribe([this, i] {
            _screen.UpgradeOrHealCharacter(i);
            Refresh();
        });
    }
    _onCoins = _signalBus.Subscribe<Signals::CoinAmountChanged>([this] { Refresh(); });
    _onTerritory = _signalBus.Subscribe<Signals::TerritoryUpdate>([this] { Refresh(); });
    _onInitialization = _signalBus.Subscribe<Signals::TerritoryInitialization>([this] { Refresh(); });
    Refresh();
}

void UpgradeCardsFlow::Refresh() {
    for (int i = 0; i < 5; ++i) {
        Card& card = _cards[i];
        View::UI::CharacterInfo info = _screen.GetCharacter(i);
        const bool top = info.Level >= TopLevel && !info.Damaged;
        if (card.portrait && !info.Data.Sprite.empty() &&
            (!card.portrait->GetSprite() || card.portrait->GetSprite()->Name() != info.Data.Sprite))
            card.portrait->SetSprite(card.portrait->Services().sprites, info.Data.Sprite);
        if (card.damaged) card.damaged->SetActive(info.Damaged);
        if (card.name) card.name->SetText(info.Data.DisplayName);
        if (card.level) {
            card.level->SetText(fmt::format("LV {0}/{1}", info.Level, TopLevel));
            card.level->SetColor(info.Damaged ? Hurt : Gold);
        }
        if (card.price) {
            card.price->SetText(top ? "" : View::ResourceView::CoinFormat(info.NextPrice));
            card.price->SetColor(info.CanAffordPrice ? Color::White() : TooDear);
        }
        if (card.button) card.button->SetInteractable(!top && info.CanAffordPrice);
        if (card.buttonLabel) card.buttonLabel->SetText(top ? "MAX" : info.Damaged ? "HEAL" : "UPGRADE");
    }
}

}  // namespace Vorn::Content
