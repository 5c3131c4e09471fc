#include "platform/services/appsflyer/StandInAppsflyerSdk.h"

#include "platform/services/appsflyer/IAppsflyerConversionListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn::Platform::Services;

// Keeps successes, failures and openings in separate lists, so the tests can count each kind but
// not their order relative to one another.
class Listener final : public IAppsflyerConversionListener {
public:
    void OnConversionDataSuccess(const std::map<std::string, std::string>& data) override { conversions.push_back(data); }
    void OnConversionDataFail(const std::string& error) override { errors.push_back(error); }
    void OnAppOpenAttribution(const std::map<std::string, std::string>& data) override { openings.push_back(data); }
    std::vector<std::map<std::string, std::string>> conversions, openings;
    std::vector<std::string> errors;
};

TEST(StandInAppsflyerSdkTest, ConversionDataAndDeepLinksArriveInALaterFrame) {
    StandInAppsflyerSdk sdk;
    Listener listener;
    sdk.SetInstallConversion({{"channel", "torvale"}, {"referrer", "fb-1"}});
    sdk.InitSDK("vornDevKeyStandIn00001", "", &listener);
    sdk.StartSDK();
    // The repeated start must not report the install twice, which is why exactly one conversion is
    // expected after the pump.
    sdk.StartSDK();  // once only
    sdk.OpenDeepLink({{"channel", "torvale"}});
    EXPECT_TRUE(listener.conversions.empty());
    sdk.Pump();
    ASSERT_EQ(listener.conversions.size(), 1u);
    EXPECT_EQ(listener.conversions[0].at("referrer"), "fb-1");
    EXPECT_EQ(listener.openings.size(), 1u);

    // A second instance is needed because the first has already started. It shares the listener,
    // whose error list is still empty at this point.
    StandInAppsflyerSdk failing;
    failing.FailConversion("network");
    failing.InitSDK("k", "", &listener);
    failing.StartSDK();
    failing.Pump();
    EXPECT_EQ(listener.errors, std::vector<std::string>{"network"});
}

TEST(StandInAppsflyerSdkTest, InviteLinksEscapeTheirParameters) {
    StandInAppsflyerSdk sdk;
    sdk.SetAppInviteOneLinkID("vornInvite");
    std::vector<std::string> links, errors;
    auto onLink = [&](const std::string& link) { links.push_back(link); };
    auto onError = [&](const std::string& error) { errors.push_back(error); };
    sdk.GenerateUserInviteLink({{"channel", "torvale"}, {"referrer", "a&b=c"}}, onLink, onError);
    // Set between the two requests, the failure applies to the second one only: the first still
    // yields its link.
    sdk.FailNextInviteLink("quota");
    sdk.GenerateUserInviteLink({{"channel", "torvale"}}, onLink, onError);
    EXPECT_TRUE(links.empty());
    sdk.Pump();
    // In the referrer "a&b=c" the ampersand becomes %26 and the equals sign %3D. Left bare, they
    // would split the value into a further parameter.
    EXPECT_EQ(links, std::vector<std::string>{"https://vorn.invalid/invite/vornInvite?channel=torvale&referrer=a%26b%3Dc"});
    EXPECT_EQ(errors, std::vector<std::string>{"quota"});
}

}  // namespace
