/*
 * Lays out the shop and connects it to the purchase and ad code. BuildShop creates the two buttons
 * that stay on screen, then the panel with its headings, result line and close button, then fills
 * a coin column and a spin column from the purchase table through AddEntry. Views are handed to
 * the wiring as they are made; a last injection gives the purchase and ad views their flow signals
 * and then creates ShopFlow, which reacts to them. Positions are fractions of the parent, with y
 * growing upwards.
 */
#include "game/ShopContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/IAds.h"
#include "controller/ICoinController.h"
#include "controller/IResourceHandler.h"
#include "controller/SpinController.h"
#include "controller/purchasing/IPayoutCalculator.h"
#include "controller/purchasing/IPurchasing.h"
#include "game/ListScreens.h"
#include "model/ITerritoryLevel.h"
#include "model/RewardedAdData.h"
#include "platform/signals/SignalHub.h"
#include "game/ShopFlow.h"
#include "installer/GameAssets.h"
#include "installer/SceneWiring.h"
#include "model/ResourcePayout.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/BackClosable.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/AdView.h"
#include "view/ui/MenuButton.h"
#include "view/PurchaseView.h"
#include "view/flow_graph/signals/AdFinished.h"
#include "view/flow_graph/signals/AdReady.h"
#include "view/flow_graph/signals/PurchaseFinished.h"
#include "view/ui/BuyCoinsShopEntry.h"
#include "view/ui/BuySpinsShopEntry.h"

#include <string_view>
#include <tuple>

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using W = Widgets;

namespace {

const Color Bolt = Color::FromBytes(120, 220, 255);

// One row: the package's amount beside a button with its price.
template <typename Entry>
Entry& AddEntry(Scene& scene, Installer::SceneWiring& wiring, GameObject& column, const Tables::PackageData& package,
                int row, Color color, const char* resourceName) {
    // Rows go down from the top, 0.16 apart and 0.14 high, which leaves a gap of 0.02. Row 0 spans
    // 0.84 to 0.98 and row 5 spans 0.04 to 0.18; a row 6 would start at 0.02 and end below the
    // column.
    const float top = 0.98f - 0.16f * static_cast<float>(row);
    GameObject& object = W::Area(scene, &column, package.Title, {0.0f, top - 0.14f}, {1.0f, top});
    W::Picture(object, "panel");
    GameObject& amount = W::Area(scene, &object, "Amount", {0.05f, 0.5f}, {0.95f, 0.95f});
    GameObject& buy = W::Area(scene, &object, "Buy", {0.12f, 0.08f}, {0.88f, 0.48f});
    auto& entry = object.AddComponent<Entry>();
    entry._resourceText = &W::Label(scene, amount, "", 20.0f);
    entry._button = &W::MakeButton(scene, buy, "", 16.0f);
    entry._buttonText = W::ButtonLabel(buy);
    entry._purchaseTitle = package.Title;
    entry._resourceAmountColor = color;
    entry._resourceName = resourceName;
    // Called after the fields are filled, so Init finds them set whenever the wiring runs it.
    wiring.Inject(entry, &Entry::Init);
    return entry;
}

}  // namespace

void BuildShop(Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets) {
    // The hud holds the flow and both buttons, so hiding the panel, a child of it, leaves them at
    // work.
    GameObject& hud = W::Area(scene, nullptr, "ShopHud", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& shopPlace = W::Area(scene, &hud, "ShopButton", {0.03f, 0.805f}, {0.25f, 0.85f});
    auto& shopButton = W::MakeButton(scene, shopPlace, "SHOP", 18.0f);
    GameObject& adPlace = W::Area(scene, &hud, "AdButton", {0.75f, 0.805f}, {0.97f, 0.85f});
    auto& adButton = W::MakeButton(scene, adPlace, "FREE SPINS", 13.0f);
    auto& ad = adPlace.AddComponent<View::AdView>();
    wiring.Inject(ad, &View::AdView::Init);

    // The panel covers the screen; it is built hidden and opened by the shop button.
    // It covers everything below the coins and the shields.
    GameObject& panel = W::Area(scene, &hud, "ShopPanel", {0.0f, 0.0f}, {1.0f, 0.905f});
    W::Picture(panel, "screen_panel", true);  // opaque, and catches the pointer: nothing behind it is pressed
    GameObject& title = W::Area(scene, &panel, "Title", {0.1f, 0.9f}, {0.9f, 0.98f});
    W::Label(scene, title, "SHOP", 34.0f, Palette::Gold);
    GameObject& coins = W::Area(scene, &panel, "Coins", {0.04f, 0.14f}, {0.49f, 0.82f});
    GameObject& spins = W::Area(scene, &panel, "Spins", {0.51f, 0.14f}, {0.96f, 0.82f});
    // Each column says what it sells.
    for (auto [name, x0, x1, icon, color] : {std::tuple{"CoinsHeading", 0.04f, 0.49f, "coin", Palette::Gold},
                                             std::tuple{"SpinsHeading", 0.51f, 0.96f, "bolt", Bolt}}) {
        GameObject& heading = W::Area(scene, &panel, name, {x0, 0.83f}, {x1, 0.88f});
        W::Picture(W::At(scene, &heading, "Icon", {0.18f, 0.5f}, {34.0f, 34.0f}), icon);
        // The name is a plain char pointer, so it is wrapped in a string_view to compare the text
        // and not the address.
        W::Label(scene, W::Area(scene, &heading, "Text", {0.3f, 0.0f}, {1.0f, 1.0f}),
                 std::string_view(name) == "CoinsHeading" ? "COINS" : "SPINS", 22.0f, color);
    }
    GameObject& resultPlace = W::Area(scene, &panel, "Result", {0.1f, 0.095f}, {0.9f, 0.135f});
    auto& result = W::Label(scene, resultPlace, "", 20.0f);
    GameObject& closePlace = W::Area(scene, &panel, "Close", {0.3f, 0.03f}, {0.7f, 0.085f});
    auto& close = W::MakeButton(scene, closePlace, "CLOSE", 20.0f);
    panel.AddComponent<Platform::Engine::BackClosable>(&close);
    // A menu screen (the shop button is its menu button), so tools can open, read and close it.
    shopPlace.AddComponent<View::UI::MenuButton>().Action = View::UI::MenuActions::Shop;
    ListScreens::MarkScreen(panel, View::UI::MenuActions::Shop, "Shop", nullptr, &close);
    auto& purchases = panel.AddComponent<View::PurchaseView>();
    wiring.Inject(purchases, &View::PurchaseView::Init);

    for (const auto& category : assets.PurchaseDB.PackageCategories) {
        // Rows are counted per category, which relies on the table having one category for each
        // resource; two for coins would both start at row 0.
        int row = 0;
        for (const auto& package : category.Packages) {
            // row grows only when an entry is added, so rows 0 to 5 are used and a seventh package
            // is left out. A category of another resource adds nothing.
            if (row == 6) break;  // six rows per column
            if (category.Resource == Model::GameResources::Coin)
                AddEntry<View::UI::BuyCoinsShopEntry>(scene, wiring, coins, package, row++, Palette::Gold, "coins");
            else if (category.Resource == Model::GameResources::Energy)
                AddEntry<View::UI::BuySpinsShopEntry>(scene, wiring, spins, package, row++, Bolt, "spins");
        }
    }
    // Hidden only after the whole panel is built; ShopFlow turns it on when the shop button is
    // clicked.
    panel.SetActive(false);

    // The names captured by reference stand for objects in the scene, not for locals of this
    // function, so those objects must still exist when the injection runs.
    wiring.AddInjection([&, resultText = &result](Platform::DI::Container& c) {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        // The signals are set before the flow is created, whose Awake starts listening for these
        // same three by name and asks the ad view for its state.
        purchases._purchaseFinishedSignal = &hub.Define<View::FlowSignals::PurchaseFinished>();
        ad.AdReadySignal = &hub.Define<View::FlowSignals::AdReady>();
        ad.AdFinishSignal = &hub.Define<View::FlowSignals::AdFinished>();
        hud.AddComponent<ShopFlow>(hub, ShopFlow::Parts{&shopButton, &panel, &close, resultText, &adButton, &ad,
                                                        &c.Resolve<Controller::IResourceHandler>()});
    });
}

}  // namespace Vorn::Content
