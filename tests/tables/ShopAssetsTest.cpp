// The checks of the shop's data assets, the stand-in store's catalogue and the service settings,
// and the loader naming the file and field of a failure.
#include "installer/GameAssets.h"
#include "platform/json/AssetLoader.h"
#include "platform/json/AssetReader.h"
#include "platform/services/purchasing/StoreCatalogue.h"
#include "platform/store/TempFolder.h"
#include "tables/CoinPayoutVariables.h"
#include "tables/PurchaseDB.h"
#include "tables/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Json::AssetReader;
using Json::Value;

// Reads text into a fresh T and answers the reader's messages in the order they were reported. The
// asset itself is dropped, and a new reader for each call keeps the errors of one case out of the
// next.
template <typename T>
std::vector<std::string> Errors(const std::string& text) {
    AssetReader reader;
    T asset;
    reader.Read(Value::parse(text), asset);
    return reader.Errors();
}

// All fields but the bracket list are fixed to values that pass, so a message can only come from
// brackets, which is pasted in as a raw JSON array.
std::string Variables(const std::string& brackets) {
    return R"({"A":35000000,"B1":100000,"B2":50000,"C2":0.01,"C3":0.01,"C4":0.01,"C5":0.01,"C6":0.01,)"
           R"("D2":0.01,"D3":0.01,"D4":0.01,"D5":0.01,"D6":0.01,"PayoutPrackets":)" + brackets + "}";
}

// Wraps a raw JSON array of packages in a single category, which is why the expected paths start
// with PackageCategories[0]. The resource can be changed because the limit on tiers depends on it.
std::string Catalogue(const std::string& packages, const char* resource = "Coin") {
    return std::string(R"({"PackageCategories":[{"CategoryName":"c","Resource":")") + resource +
           R"(","ProductType":"Consumable","Packages":)" + packages + "}]}";
}

TEST(ShopAssetsTest, CoinBracketsAreNeededAndAscend) {
    EXPECT_TRUE(Errors<Tables::CoinPayoutVariables>(Variables(R"([{"StartLevel":1},{"StartLevel":14}])")).empty());
    // Comparing the whole vector also proves that no second message comes with the expected one.
    EXPECT_EQ(Errors<Tables::CoinPayoutVariables>(Variables("[]")),
              std::vector<std::string>{"PayoutPrackets: must hold at least one bracket"});
    EXPECT_EQ(Errors<Tables::CoinPayoutVariables>(Variables(R"([{"StartLevel":14},{"StartLevel":1}])")),
              std::vector<std::string>{"PayoutPrackets: must be in ascending StartLevel"});
}

TEST(ShopAssetsTest, PackagesHaveUniqueTitlesProductIdsAndCoinTiersOneToSix) {
    const std::string package = R"({"Title":"coins_1","Description":"","Tier":1,"ProductIDAndroid":"p1"})";
    EXPECT_TRUE(Errors<Tables::PurchaseDB>(Catalogue("[" + package + "]")).empty());
    struct Case {
        std::string text;
        std::string error;
    };
    // In the first case the same package stands twice, and the error names index 1: the later one
    // is blamed, not the first holder of the title.
    for (const Case& c : {
             Case{Catalogue("[" + package + "," + package + "]"),
                  "PackageCategories[0].Packages[1].Title: \"coins_1\" is used by another package"},
             Case{Catalogue(R"([{"Title":"coins_7","Description":"","Tier":7,"ProductIDAndroid":"p7"}])"),
                  "PackageCategories[0].Packages[0].Tier: must be 1 to 6 for a coin package"},
             Case{Catalogue(R"([{"Title":"","Description":"","Tier":1,"ProductIDAndroid":""}])"),
                  "PackageCategories[0].Packages[0].Title: must not be empty"},
             Case{Catalogue("[" + package + "]", "None"), "PackageCategories[0].Resource: must be a resource that a package can pay"},
         }) {
        const auto errors = Errors<Tables::PurchaseDB>(c.text);
        // Stops the test before front() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first message is compared, since a case can break several rules: the repeated
        // package shares its product ID as well as its title, and the one with an empty title has
        // an empty product ID too.
        EXPECT_EQ(errors.front(), c.error);
    }
    // Energy packages go beyond tier 6 (the table pays 2800 from there on).
    EXPECT_TRUE(Errors<Tables::PurchaseDB>(
                    Catalogue(R"([{"Title":"s9","Description":"","Tier":9,"ProductIDAndroid":"p9"}])", "Energy"))
                    .empty());
}

TEST(ShopAssetsTest, TheStoresListingsAndTheServiceSettingsAreChecked) {
    // The first listing fails on the comma in its price and on its lower-case currency. The second
    // is well formed but repeats the ID "a", which the retired product uses as well. The four
    // messages must come in exactly this order.
    EXPECT_EQ(Errors<Platform::Services::StoreCatalogue>(
                  R"({"Listings":[{"ProductId":"a","Price":"4,99","PriceText":"","Currency":"eur"},)"
                  R"({"ProductId":"a","Price":"1.99","PriceText":"","Currency":"USD"}],"RetiredProductId":"a"})"),
              (std::vector<std::string>{"Listings[0].Price: must be a decimal number such as 4.99, not below 0",
                                        "Listings[0].Currency: must be three capital letters",
                                        "Listings[1].ProductId: is listed twice",
                                        "RetiredProductId: must not be a listed product"}));
    // The messages do not follow the order of the JSON text: TrackingEndpoint is written first but
    // reported third. The empty AppsflyerInviteTemplateId brings no message, so it may stay blank.
    EXPECT_EQ(Errors<Tables::ServiceSettings>(
                  R"({"TrackingEndpoint":"ftp://x","AdsGameId":"12345","AppsflyerDevKey":"short","AppsflyerInviteTemplateId":"",)"
                  R"("RewardedAdsPerDay":-1})"),
              (std::vector<std::string>{"AdsGameId: must be seven decimal digits",
                                        "AppsflyerDevKey: must be 22 letters and digits",
                                        "TrackingEndpoint: must be an http(s) URL or empty",
                                        "RewardedAdsPerDay: must not be negative"}));
}

TEST(ShopAssetsTest, AnEmptyBracketListStopsTheGameWithTheFileAndField) {
    Testing::TempFolder overlay;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(overlay.Path() / "CoinPayoutVariables.json") << Variables("[]");
    // The overlay holds just this one file, and its empty list must win over the good one in the
    // default folder for the load to fail.
    const auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder(), overlay.Path()));
    ASSERT_FALSE(loaded);
    // Searched for as a part of the message, so other text may stand around the file name and
    // field.
    EXPECT_NE(loaded.ErrorMessage().find("CoinPayoutVariables.json: PayoutPrackets: must hold at least one bracket"),
              std::string::npos)
        << loaded.ErrorMessage();
}

}  // namespace
