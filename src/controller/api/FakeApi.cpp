/*
 * Answers each backend operation from members held in memory, so a caller sees the same promises
 * as with a real service. SetData and PostToInbox write into the one user record that GetData
 * returns, and DeleteInbox empties its inbox. Friend documents are built in the constructor,
 * changed through SetFakeFriendPubData and read by GetFriendData. The remaining writes resolve
 * without keeping anything.
 */
#include "controller/api/FakeApi.h"

#include "controller/api/Array.h"
#include "platform/log/Log.h"
#include "platform/promise/IPromiseTimer.h"

namespace Vorn::Controller::Api {

using Platform::Promise;

namespace {

// Stars are derived from the two levels: the first friend has 1 * 25 + 2 * 5 = 35, the second 3 *
// 25 + 4 * 5 = 95.
Json::Value CannedFriendDocument(int32_t level, int64_t coins, int32_t shields, int32_t characterLevel) {
    Json::Value states = Json::Value::array();
    for (int i = 0; i < 5; ++i) states.push_back({{"Level", characterLevel}, {"Damaged", false}});
    return {{"Stars", level * 25 + characterLevel * 5},
            {"Level", level},
            {"Coins", coins},
            {"Spins", 30},
            {"Shields", shields},
            {"Characters", {{"States", states}}}};
}

Responses::Register CannedRegistration() {
    return {std::string(FakeApi::CannedUserId), std::string(FakeApi::CannedSecret),
            std::string(FakeApi::CannedSessionToken)};
}

}  // namespace

FakeApi::FakeApi(Platform::IPromiseTimer& timer)
    : _timer(timer), _friends{CannedFriendDocument(1, 250000, 0, 2), CannedFriendDocument(3, 1200000, 2, 4)} {}

Json::Value& FakeApi::CannedFriend(const std::string& facebookId) { return _friends[facebookId == "fbid2" ? 1 : 0]; }

void FakeApi::SetFakeFriendPubData(const std::string& facebookId, const Json::Value& fields) {
    if (!fields.is_object()) {
        Platform::Log::Warning("SetFakeFriendPubData: expected an object of fields");
        return;
    }
    auto& document = CannedFriend(facebookId);
    // Replaces whole top-level members without merging: a new "Characters" drops all five old
    // states. The change lasts as long as this object.
    for (const auto& [key, value] : fields.items()) document[key] = value;
}

Promise<Responses::Register> FakeApi::Register() {
    _loggedIn = true;
    return Promise<Responses::Register>::Resolved(CannedRegistration());
}

Promise<Responses::Login> FakeApi::Login(Requests::Login) {
    bool forceUpdate = _mustForceUpdate.Value();
    // A demanded update leaves the player logged out, although the answer still carries the token.
    _loggedIn = !forceUpdate;
    return Promise<Responses::Login>::Resolved(Responses::Login{std::string(CannedSessionToken), forceUpdate});
}

Promise<Responses::UserData> FakeApi::GetData() { return Promise<Responses::UserData>::Resolved(_userData); }

Promise<void> FakeApi::SetData(Requests::SetUserDataRequest data) {
    // Only the two documents are replaced; the inbox in the same record stays.
    _userData.privateData = std::move(data.privateData);
    _userData.publicData = std::move(data.publicData);
    return Promise<void>::Resolved();
}

Promise<void> FakeApi::SetFacebookId(Requests::SetFacebookIdRequest) { return Promise<void>::Resolved(); }

Promise<Responses::Register> FakeApi::FacebookLogin(Requests::FacebookLoginRequest) {
    return Promise<Responses::Register>::Resolved(CannedRegistration());
}

Promise<void> FakeApi::SetFriends(Requests::SetFriendsRequest) { return Promise<void>::Resolved(); }

Promise<Responses::FriendData> FakeApi::GetFriendData(std::string facebookId) {
    const auto& document = CannedFriend(facebookId);
    // Read as a JSON value because an override may have put any type here: asking for a number
    // directly would throw on a text. A value that is not a number counts as no shield.
    auto shields = document.value("Shields", Json::Value(0));
    bool shielded = shields.is_number() && shields.get<double>() > 0;
    Json::Value attack = {{"slot", 0}, {"payout", 100}, {"mode", 0}, {"isShielded", shielded}};
    Json::Value payload = {{"action", 0}, {"attack", attack}, {"appsflyerInvite", nullptr}};
    Responses::FriendData answer{document.dump(), {Responses::FriendInboxItem{123, payload.dump()}}};
    return Promise<Responses::FriendData>::Resolved(std::move(answer));
}

Promise<void> FakeApi::PostToInbox(Requests::PostToInboxRequest request, std::string) {
    // The timer can fire after this object is gone, so the guard is tested before the inbox is
    // touched. The recipient's id is ignored.
    return _timer.WaitFor(3.0).Then([this, alive = _life.Get(), payload = std::move(request.payload)]() {
        if (!Platform::LifeGuard::Alive(alive)) return;
        _userData.inbox = Array::Add(_userData.inbox, Responses::InboxItem{1, payload, std::string(CannedSenderId), 0});
    });
}

Promise<Responses::Inbox> FakeApi::DeleteInbox(Requests::DeleteInboxRequest) {
    // Clears everything, whatever the request holds. A post still waiting lands afterwards: sent
    // at 0 s and deleted at 2 s, it appears at 3 s.
    _userData.inbox.clear();
    return Promise<Responses::Inbox>::Resolved(Responses::Inbox{});
}

Promise<void> FakeApi::SetPush(Requests::PushIdRequest) { return Promise<void>::Resolved(); }

Promise<void> FakeApi::SendPush(Requests::SendPushRequest request, std::string) {
    Platform::Log::Info("SendPush: '{}'", request.title);
    return Promise<void>::Resolved();
}

Promise<void> FakeApi::Payment(Requests::PaymentRequest) { return Promise<void>::Resolved(); }

}  // namespace Vorn::Controller::Api
