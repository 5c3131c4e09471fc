// The platform's own screens over the Game scene as the window has them: the purchase store's
// sheet before any charge, and the ad service's full-screen ad with its countdown.
#include "content/TerritoryScenesFixture.h"

#include "controller/IAds.h"
#include "controller/ICoinController.h"
#include "controller/purchasing/IPayoutCalculator.h"
#include "utility/StringUtility.h"
#include "controller/facebook/IFacebook.h"
#include "platform/engine/input/Input.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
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
    const int32_t pays = App<Controller::Purchasing::IPayoutCalculator>().GetPayout("coins_1").Payout;
    ASSERT_GT(pays, 0);
    EXPECT_EQ(TextOf("PurchaseSheet", "Sheet/Pays"), Utility::Strings::StringUtility::ConvertToUnitsFormat(pays) + " coins");
    EXPECT_EQ(TextOf("PurchaseSheet", "Sheet/Price"), "$1.99");
    EXPECT_EQ(Coins(), before) << "nothing is charged while the sheet asks";
    ExpectMatchesReference(Screenshot("purchase_sheet"), "purchase_sheet");

    // The game under the sheet takes no tap: its close button stays where it was.
    Tap(*Find("ShopPanel").FindChild("Close"));
    EXPECT_TRUE(Find("ShopPanel").ActiveInHierarchy());

    Tap(*sheet.FindChild("Sheet/Cancel"));
    Frames(3);
    EXPECT_FALSE(sheet.ActiveInHierarchy());
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Store().OpenPurchases().empty());
    EXPECT_EQ(Store().ConsumedCount(), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "OnPurchaseFailed: UserCancelled"), 1);

    Tap(*Find("ShopPanel").FindChild("Coins/coins_1/Buy"));
    Frames(2);
    Tap(*sheet.FindChild("Sheet/Buy"));
    Frames(3);
    EXPECT_FALSE(sheet.ActiveInHierarchy());
    EXPECT_EQ(Coins(), before + pays);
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
    EXPECT_TRUE(ad.FindChild("Skip")->ActiveInHierarchy());
    EXPECT_FALSE(ad.FindChild("Close")->ActiveInHierarchy());
    Seconds(2.0);
    EXPECT_EQ(TextOf("AdPlaceholder", "Countdown"), "Reward in 3 s");
    ExpectMatchesReference(Screenshot("ad_placeholder"), "ad_placeholder");
    Tap(*ad.FindChild("Skip"));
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
    ASSERT_TRUE(ad.FindChild("Close")->ActiveInHierarchy());
    EXPECT_FALSE(ad.FindChild("Skip")->ActiveInHierarchy());
    EXPECT_EQ(energy.CurrentEnergy(), before) << "the reward waits for the close";
    Tap(*ad.FindChild("Close"));
    Frames(3);
    EXPECT_EQ(energy.CurrentEnergy(), before + 10);
}

// The login page lists the graph's users; a tap picks who one is, the tick marks a friend, and
// LOG IN keeps the friendship on the platform and logs in.
TEST_F(PlatformSheetsTest, TheFacebookLoginPagePicksAUserAndTheirFriends) {
    Start("Game");
    Frames(5);
    auto& graph = *runtime->Devices().OfflineGraph;
    graph.AddUser({"fbA", "Alice Marlowe", true});
    graph.AddUser({"fbB", "Bruno Vance", true});
    graph.AddUser({"fbC", "Cleo Fontaine", true});
    App<Controller::Facebook::IFacebook>().Login();
    Frames(3);
    GameObject& page = OnTop("FacebookLoginDialog");
    ASSERT_TRUE(page.ActiveInHierarchy());
    EXPECT_EQ(TextOf("FacebookLoginDialog", "Page/User0/Pick"), "Alice Marlowe");
    EXPECT_EQ(TextOf("FacebookLoginDialog", "Page/User2/Pick"), "Cleo Fontaine");
    EXPECT_FALSE(page.FindChild("Page/LogIn")->GetComponent<Platform::Engine::Button>()->Interactable())
        << "nobody picked yet";

    Tap(*page.FindChild("Page/User1/Pick"));
    Tap(*page.FindChild("Page/User2/Friend"));
    runtime->Engine().GetInput().InjectText("Dora");
    Frames(2);
    EXPECT_EQ(TextOf("FacebookLoginDialog", "Page/User1/Pick"), "> Bruno Vance (you)");
    EXPECT_EQ(TextOf("FacebookLoginDialog", "Page/User2/Friend"), "FRIEND");
    ExpectMatchesReference(Screenshot("facebook_login"), "facebook_login");

    Tap(*page.FindChild("Page/LogIn"));
    Frames(5);
    EXPECT_FALSE(page.ActiveInHierarchy());
    auto& sdk = runtime->Devices().Facebook;
    ASSERT_TRUE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.CurrentAccessToken()->UserId, "fbB");
    // Bruno and Cleo are friends on the platform now: his friend list has her.
    std::string friends;
    sdk.GraphGet("/me/friends", [&](const Platform::Services::FacebookGraphResult& r) { friends = r.RawResult; });
    Frames(2);
    EXPECT_NE(friends.find("fbC"), std::string::npos) << friends;
    EXPECT_EQ(friends.find("fbA"), std::string::npos) << friends;
}

}  // namespace
