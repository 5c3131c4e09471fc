// The platform's own screens over the Game scene as the window has them: the purchase store's
// sheet before any charge, and the ad service's full-screen ad with its countdown.
#include "content/TerritoryScenesFixture.h"

#include "controller/IAds.h"
#include "controller/ICoinController.h"
#include "model/IEnergy.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/StandInServices.h"
#include "platform/services/ads/StandInAdService.h"
#include "platform/services/sheets/AdPlaceholder.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;

class PlatformSheetsTest : public Testing::TerritoryScenesFixture {
protected:
    PlatformSheetsTest() { platformSheets = true; }

    GameObject& OnTop(const std::string& name) {
        GameObject* found = runtime->Engine().Scenes().PersistentScene().Find(name);
        if (!found) ADD_FAILURE() << "no " << name << " over the game";
        return found ? *found : Active().CreateObject("missing");
    }
    // The text under a path of the platform's screen `root`.
    std::string TextOf(const std::string& root, const std::string& path) {
        auto* object = OnTop(root).FindChild(path);
        auto* text = object ? object->GetComponentInChildren<Platform::Engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    bool Interactable(const std::string& name) {
        return Find(name).GetComponent<Platform::Engine::Button>()->Interactable();
    }
    int64_t Coins() { return App<Controller::ICoinController>().Amount(); }
    Platform::Services::StandInPurchaseStore& Store() { return App<Platform::Services::StandInPurchaseStore>(); }
};

TEST_F(PlatformSheetsTest, AShopTileShowsThePurchaseSheetAndOnlyBuyCharges) {
    Start("Game");
    Frames(5);
    Tap(Find("ShopButton"));
    GameObject& sheet = OnTop("PurchaseSheet");
    const int64_t before = Coins();
    Tap(*Find("ShopPanel").FindChild("Coins/coins_1/Buy"));
    Frames(3);
    ASSERT_TRUE(sheet.ActiveInHierarchy());
    EXPECT_EQ(TextOf("PurchaseSheet", "Sheet/Title"), "Coin package 1");
    EXPECT_EQ(TextOf("PurchaseSheet", "Sheet/Pays"), "35.1M coins");
    EXPECT_EQ(TextOf("PurchaseSheet", "Sheet/Price"), "$1.99");
    EXPECT_EQ(Coins(), before) << "nothing is charged while the sheet asks";
    ExpectMatchesReference(Screenshot("purchase_sheet"), "purchase_sheet");

    // The game under the sheet takes no tap: its close button stays where it was.
    Tap(*Find("ShopPanel").FindChild("Close"));
    EXPECT_TRUE(Find("ShopPanel").ActiveInHierarchy());

    Tap(OnTop("Cancel"));
    Frames(3);
    EXPECT_FALSE(sheet.ActiveInHierarchy());
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Store().OpenPurchases().empty());
    EXPECT_EQ(Store().ConsumedCount(), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "OnPurchaseFailed: UserCancelled"), 1);

    Tap(*Find("ShopPanel").FindChild("Coins/coins_1/Buy"));
    Frames(2);
    Tap(OnTop("Buy"));
    Frames(3);
    EXPECT_FALSE(sheet.ActiveInHierarchy());
    EXPECT_EQ(Coins(), before + 35100000);
    EXPECT_EQ(Store().ConsumedCount(), 1);
}

TEST_F(PlatformSheetsTest, AnAdPaysOnlyWhenClosedAfterItsCountdown) {
    Start("Game");
    Frames(5);
    auto& energy = App<Model::IEnergy>();
    auto& ads = App<Platform::Services::StandInAdService>();
    const int32_t before = energy.CurrentEnergy();
    GameObject& ad = OnTop("AdPlaceholder");

    // Closed early: skipped, nothing paid, and the first ad of the day is still to come.
    ASSERT_TRUE(Interactable("AdButton"));
    Tap(Find("AdButton"));
    Frames(3);
    ASSERT_TRUE(ad.ActiveInHierarchy());
    EXPECT_FALSE(Interactable("AdButton")) << "never two ads at once";
    App<Controller::IAds>().ShowAd();  // a second show while one plays is refused by the service
    Frames(2);
    EXPECT_EQ(ads.ShownCount(), 1);
    EXPECT_TRUE(OnTop("Skip").ActiveInHierarchy());
    EXPECT_FALSE(OnTop("Close").ActiveInHierarchy());
    Seconds(2.0);
    EXPECT_EQ(TextOf("AdPlaceholder", "Countdown"), "Reward in 3 s");
    ExpectMatchesReference(Screenshot("ad_placeholder"), "ad_placeholder");
    Tap(OnTop("Skip"));
    Frames(3);
    EXPECT_FALSE(ad.ActiveInHierarchy());
    EXPECT_EQ(energy.CurrentEnergy(), before);
    // Ready again only once the next ad has loaded.
    Frames(3);
    ASSERT_TRUE(Interactable("AdButton"));

    // Watched to the end and closed: the first ad's reward.
    Tap(Find("AdButton"));
    Frames(3);
    Seconds(Platform::Services::AdPlaceholder::Seconds + 0.2);
    ASSERT_TRUE(OnTop("Close").ActiveInHierarchy());
    EXPECT_FALSE(OnTop("Skip").ActiveInHierarchy());
    EXPECT_EQ(energy.CurrentEnergy(), before) << "the reward waits for the close";
    Tap(OnTop("Close"));
    Frames(3);
    EXPECT_EQ(energy.CurrentEnergy(), before + 10);
}

}  // namespace
