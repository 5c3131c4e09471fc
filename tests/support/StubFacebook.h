/*
 * Lets one object stand behind all four Facebook interfaces, so whichever accessor a view goes
 * through, it ends at the same public fields. A test fills those fields, runs the view and then
 * reads the counters. Nothing is left pending: callbacks run inside the call and promises come
 * back already resolved.
 */
#pragma once

#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookFriends.h"
#include "controller/facebook/IFacebookInvites.h"
#include "controller/facebook/IFacebookShare.h"
#include "platform/promise/Promise.h"

#include <string>
#include <utility>
#include <vector>

namespace Vorn::Testing {

// Facebook as a view sees it, set by the test: logged in or not, a friends list and a profile;
// it counts the logins and invitations asked of it.
class StubFacebook final : public Controller::Facebook::IFacebook,
                           public Controller::Facebook::IFacebookFriends,
                           public Controller::Facebook::IFacebookInvites,
                           public Controller::Facebook::IFacebookShare {
public:
    bool IsLoggedIn() const override { return loggedIn; }
    // Only counted: loggedIn keeps its value, so a test of a completed login must set it itself.
    void Login() override { ++logins; }
    IFacebookFriends& Friends() override { return *this; }
    IFacebookInvites& Invites() override { return *this; }
    // This overload gives the interface; the one with three strings does the sharing.
    IFacebookShare& Share() override { return *this; }
    void FetchAppRequests(std::function<void(const Controller::AppRequestResults&)> callback) override {
        // Runs before FetchAppRequests returns; an empty std::function would throw if called.
        if (callback) callback(appRequests);
    }
    Controller::Facebook::FacebookProfile& Profile() override { return profile; }

    const std::vector<Controller::Facebook::FriendListEntry>& GetFriends() const override { return friends; }
    bool Fetched() const override { return true; }

    const std::vector<std::string>& GetIds() const override { return invitedIds; }
    int32_t Count() const override { return static_cast<int32_t>(invitedIds.size()); }
    // Answers false and leaves invitedIds as the test set it.
    Platform::Promise<bool> StartInvite() override {
        ++invites;
        return Platform::Promise<bool>::Resolved(false);
    }

    Platform::Promise<bool> Share(const std::string&, const std::string&, const std::string&) override {
        ++shares;
        return Platform::Promise<bool>::Resolved(true);
    }

    // A friend as the friends list gives it (no picture).
    static Controller::Facebook::FriendListEntry Friend(std::string id, std::string name) {
        // The entry takes the name first, the reverse of the parameters: Friend("7", "Ann") gives
        // {"Ann", "7", nullptr}.
        return {std::move(name), std::move(id), nullptr};
    }

    bool loggedIn = true;
    std::vector<Controller::Facebook::FriendListEntry> friends;
    std::vector<std::string> invitedIds;
    Controller::AppRequestResults appRequests;  // what FetchAppRequests answers
    Controller::Facebook::FacebookProfile profile;
    int logins = 0;
    int invites = 0;
    int shares = 0;
};

}  // namespace Vorn::Testing
