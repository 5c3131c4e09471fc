#pragma once

#include "controller/api/IApi.h"
#include "platform/LifeGuard.h"
#include "platform/json/Record.h"
#include "vocabulary/CachedValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vorn::Platform {
class IPromiseTimer;
}

namespace Vorn::Controller::Api {

// The backend answered from memory, for work without a network: a canned account, the player's
// documents and inbox in memory, two canned friends ("fbid1", "fbid2"). Nothing is sent.
// Answers settle at once, except PostToInbox, which lands in the player's own inbox 3 s later so
// that a tester receives what was sent.
class FakeApi final : public IApi {
public:
    static constexpr std::string_view CannedUserId = "fake-user";
    static constexpr std::string_view CannedSecret = "fake-secret";
    static constexpr std::string_view CannedSessionToken = "fake-session";
    static constexpr std::string_view CannedSenderId = "fbid1";

    explicit FakeApi(Platform::IPromiseTimer& timer);

    Platform::Promise<Responses::Register> Register() override;
    Platform::Promise<Responses::Login> Login(Requests::Login login) override;
    Platform::Promise<Responses::UserData> GetData() override;
    Platform::Promise<void> SetData(Requests::SetUserDataRequest data) override;
    Platform::Promise<void> SetFacebookId(Requests::SetFacebookIdRequest request) override;
    Platform::Promise<Responses::Register> FacebookLogin(Requests::FacebookLoginRequest request) override;
    Platform::Promise<void> SetFriends(Requests::SetFriendsRequest request) override;
    Platform::Promise<Responses::FriendData> GetFriendData(std::string facebookId) override;
    Platform::Promise<void> PostToInbox(Requests::PostToInboxRequest request, std::string facebookId) override;
    Platform::Promise<Responses::Inbox> DeleteInbox(Requests::DeleteInboxRequest request) override;
    Platform::Promise<void> SetPush(Requests::PushIdRequest request) override;
    Platform::Promise<void> SendPush(Requests::SendPushRequest request, std::string facebookId) override;
    Platform::Promise<void> Payment(Requests::PaymentRequest request) override;

    // Stored under "fakeApi.mustForceUpdate", so a tester can switch it between runs.
    bool MustForceUpdate() const override { return _mustForceUpdate.Value(); }
    void SetMustForceUpdate(bool value) override { _mustForceUpdate.SetValue(value); }
    bool LoggedIn() const override { return _loggedIn; }

    // Overrides single members of a canned friend's public document ("fbid2" is the second
    // friend, any other id the first), e.g. {"Shields":0,"Level":3}.
    void SetFakeFriendPubData(const std::string& facebookId, const Json::Value& fields);

private:
    Json::Value& CannedFriend(const std::string& facebookId);

    Platform::IPromiseTimer& _timer;
    CachedValue<bool> _mustForceUpdate{"fakeApi.mustForceUpdate", false};
    bool _loggedIn = false;
    Responses::UserData _userData;
    Json::Value _friends[2];
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Api
