/*
 * Draws five character cards from what the upgrade screen reports and sends each card's click back
 * to that screen by index. Refresh is the single place that writes to the widgets: it asks for a
 * new CharacterInfo per card and keeps no level or price between calls. Clicks, the three
 * subscribed signals and enabling all end in that same full redraw. The constructor checks the
 * parts first, because Awake and Refresh use them without testing for null.
 */
#include "game/UpgradeCardsFlow.h"

#include "common/Palette.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/signals/SignalHub.h"
#include "signals/CoinAmountChanged.h"
#include "signals/TerritoryInitialization.h"
#include "signals/TerritoryUpdate.h"
#include "view/ResourceView.h"
#include "view/ui/UpgradeScreen.h"

#include <fmt/format.h>

#include <string>

namespace Vorn::Content {

using Platform::Engine::Color;

namespace {

// Serves both as the limit that ends upgrading and as the second number in the "LV 3/5" text.
constexpr int32_t TopLevel = 5;
const Color Hurt = Color::FromBytes(255, 90, 80);
const Color TooDear = Color::FromBytes(200, 120, 120);

}  // namespace

UpgradeCardsFlow::UpgradeCardsFlow(Platform::FlowGraph::FlowSignalHub& hub, Platform::Signals::SignalHub& signalBus,
                                   View::UI::UpgradeScreen& screen, const std::array<Card, 5>& cards)
    : Flow(hub), _signalBus(signalBus), _screen(screen), _cards(cards) {
    Platform::FlowGraph::RequiredParts check("UpgradeCardsFlow");
    for (size_t i = 0; i < _cards.size(); ++i) {
        const Card& card = _cards[i];
        // The index becomes part of the reported name, so a missing part reads like
        // "cards[2].price" and points to one card.
        const std::string at = "cards[" + std::to_string(i) + "].";
        check.Need(at + "portrait", card.portrait)
            .Need(at + "damaged", card.damaged)
            .Need(at + "name", card.name)
            .Need(at + "level", card.level)
            .Need(at + "price", card.price)
            .Need(at + "button", card.button)
            .Need(at + "buttonLabel", card.buttonLabel);
    }
    check.Check();
}

void UpgradeCardsFlow::Awake() {
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value, so each handler keeps its own card number after the loop
        // has moved on.
        _clicks[i] = _cards[i].button->Clicked().Subscribe([this, i] {
            _screen.UpgradeOrHealCharacter(i);
            // Redraws at once, so the card does not depend on a signal following the click.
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
        // A damaged character is never treated as finished: at level 5 with damage the card still
        // shows a price and "HEAL", and only an undamaged level 5 gives "MAX", an empty price and
        // a disabled button.
        const bool top = info.Level >= TopLevel && !info.Damaged;
        // The sprite is set only when its name differs from the one shown, so repeated refreshes
        // leave the portrait alone. An empty name keeps the previous picture.
        if (!info.Data.Sprite.empty() &&
            (!card.portrait->GetSprite() || card.portrait->GetSprite()->Name() != info.Data.Sprite))
            card.portrait->SetSprite(card.portrait->Services().sprites, info.Data.Sprite);
        card.damaged->SetActive(info.Damaged);
        card.name->SetText(info.Data.DisplayName);
        card.level->SetText(fmt::format("LV {0}/{1}", info.Level, TopLevel));
        card.level->SetColor(info.Damaged ? Hurt : Palette::Gold);
        card.price->SetText(top ? "" : View::ResourceView::CoinFormat(info.NextPrice));
        card.price->SetColor(info.CanAffordPrice ? Color::White() : TooDear);
        card.button->SetInteractable(!top && info.CanAffordPrice);
        card.buttonLabel->SetText(top ? "MAX" : info.Damaged ? "HEAL" : "UPGRADE");
    }
}

}  // namespace Vorn::Content
