/*
 * Plays the shop panel and the ad button in the running Game scene and checks what they pay. Taps
 * go through the scene's buttons, labels are read by their path under ShopPanel, and the effects
 * are read back from the coin controller and the energy model. Balances are compared with a value
 * taken just before the action, so the tests do not depend on the starting amounts.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/IAds.h"
#include "controller/ICoinController.h"
#include "model/IEnergy.h"
#include "model/ITerritoryLevel.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryInitialization.h"
#include "view/ui/BuyCoinsShopEntry.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;

// The Game scene's shop panel and ad button, played through their buttons.
class ShopContentTest : public Testing::TerritoryScenesFixture {
protected:
    Platform::Engine::Text& Label(const std::string& path) {
        auto* object = Find("ShopPanel").FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        auto* text = object ? object->GetComponentInChildren<Platform::Engine::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return *text;
    }
    int64_t Coins() { return App<Controller::ICoinController>().Amount(); }
};

TEST_F(ShopContentTest, TheShopShowsPricesAndPayoutsAndBuysAPackage) {
    Start("Game");
    GameObject& panel = Find("ShopPanel");
    EXPECT_FALSE(panel.ActiveInHierarchy());
    Tap(Find("ShopButton"));
    ASSERT_TRUE(panel.ActiveInHierarchy());
    EXPECT_EQ(Label("Coins/coins_1/Buy").GetText(), "$1.99");
    // GetText returns the markup as well, so the colour tag is part of the expected string.
    EXPECT_EQ(Label("Coins/coins_1/Amount").GetText(), "<color=#FFD650FF>1.66M</color>");
    EXPECT_EQ(Label("Spins/spins_6/Amount").GetText(), "<color=#78DCFFFF>2.8K</color>");
    Screenshot("shop");

    // A level-up while the shop is open changes the amounts at once.
    App<Model::ITerritoryLevel>().SetLevel(19);
    // The signal makes the open panel read the new level. No frame is run before the next check,
    // so the labels must be updated while the signal is being handled.
    App<Platform::Signals::SignalHub>().Fire<Signals::TerritoryInitialization>();
    EXPECT_EQ(Label("Coins/coins_1/Amount").GetText(), "<color=#FFD650FF>10.34M</color>");

    const int64_t before = Coins();
    Tap(*Find("ShopPanel").FindChild("Coins/coins_1/Buy"));
    Frames(3);
    // The payout equals the figure on the label exactly: 10.34M is 10340000, with no hidden
    // remainder lost in the short format.
    EXPECT_EQ(Coins(), before + 10340000);
    EXPECT_EQ(Label("Result").GetText(), "+10.34M Coin");

    Tap(*Find("ShopPanel").FindChild("Close"));
    EXPECT_FALSE(panel.ActiveInHierarchy());
}

TEST_F(ShopContentTest, TheAdButtonPaysMoreEnergyForTheFirstAdOfTheDay) {
    Start("Game");
    auto& energy = App<Model::IEnergy>();
    const int32_t before = energy.CurrentEnergy();
    Tap(Find("AdButton"));
    Frames(4);
    EXPECT_EQ(energy.CurrentEnergy(), before + 10);
    Tap(Find("AdButton"));
    Frames(4);
    // The total is measured from the start: 10 for the first ad and 5 for the second make 15.
    EXPECT_EQ(energy.CurrentEnergy(), before + 15);
}

TEST_F(ShopContentTest, AnAdThatEndsWhileTheAdButtonIsHiddenPaysNothing) {
    Start("Game");
    auto& energy = App<Model::IEnergy>();
    const int32_t before = energy.CurrentEnergy();
    Find("AdButton").SetActive(false);
    // A hidden button cannot be tapped, so the ad is started through the controller. The four
    // frames match the wait after which the test above sees its reward, so unchanged energy is not
    // just an early look.
    App<Controller::IAds>().ShowAd();
    Frames(4);
    EXPECT_EQ(energy.CurrentEnergy(), before);
}

}  // namespace
