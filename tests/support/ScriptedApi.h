/*
 * Lets a test decide when and how each backend call ends. A call logs its name and, except for
 * Register and Login, leaves a promise in the queue for its result type. The test then settles the
 * front entry with Answer or Refuse, which runs whatever the caller attached to it. Order is kept
 * within a queue but not between queues, so calls with different result types can be settled in
 * any order.
 */
#pragma once

#include "controller/api/IApi.h"

#include <deque>
#include <string>
#include <vector>

namespace Vorn::Testing {

// A backend whose answers the test gives: every call is recorded ("GetFriendData b") and its
// promise waits in a queue until the test settles it, oldest first.
class ScriptedApi final : public Controller::Api::IApi {
public:
    // The text is the same as in calls, so a test can check which request is at the front before
    // settling it.
    template <typename T>
    struct Pending {
        std::string call;
        Platform::Promise<T> promise;
    };

    std::vector<std::string> calls;
    // Login, SetData, DeleteInbox and Payment add nothing here, so positions do not line up with
    // calls. PostToInbox adds its payload as it stands.
    std::vector<std::string> bodies;  // the JSON of each request body, in call order
    std::deque<Pending<Controller::Api::Responses::UserData>> getData;
    std::deque<Pending<Controller::Api::Responses::FriendData>> friendData;
    std::deque<Pending<Controller::Api::Responses::Inbox>> deleteInbox;
    // Shared by all calls without a result: after SetFriends and then SetPush, the front entry is
    // SetFriends.
    std::deque<Pending<void>> voids;
    std::deque<Pending<Controller::Api::Responses::Register>> facebookLogins;
    // Set by the test alone; Login and Register do not change it.
    bool loggedIn = true;

    // The promise is not kept, so neither Answer nor Refuse can settle it.
    Platform::Promise<Controller::Api::Responses::Register> Register() override { return Record<Controller::Api::Responses::Register>("Register"); }
    Platform::Promise<Controller::Api::Responses::Login> Login(Controller::Api::Requests::Login) override {
        return Record<Controller::Api::Responses::Login>("Login");
    }
    Platform::Promise<Controller::Api::Responses::UserData> GetData() override { return Queue(getData, "GetData"); }
    Platform::Promise<void> SetData(Controller::Api::Requests::SetUserDataRequest) override { return Queue(voids, "SetData"); }
    Platform::Promise<void> SetFacebookId(Controller::Api::Requests::SetFacebookIdRequest r) override {
        bodies.push_back(Json::Dump(r));
        return Queue(voids, "SetFacebookId");
    }
    Platform::Promise<Controller::Api::Responses::Register> FacebookLogin(Controller::Api::Requests::FacebookLoginRequest r) override {
        bodies.push_back(Json::Dump(r));
        return Queue(facebookLogins, "FacebookLogin");
    }
    Platform::Promise<void> SetFriends(Controller::Api::Requests::SetFriendsRequest r) override {
        bodies.push_back(Json::Dump(r));
        return Queue(voids, "SetFriends");
    }
    Platform::Promise<Controller::Api::Responses::FriendData> GetFriendData(std::string id) override {
        return Queue(friendData, "GetFriendData " + id);
    }
    Platform::Promise<void> PostToInbox(Controller::Api::Requests::PostToInboxRequest r, std::string id) override {
        bodies.push_back(r.payload);
        return Queue(voids, "PostToInbox " + id);
    }
    Platform::Promise<Controller::Api::Responses::Inbox> DeleteInbox(Controller::Api::Requests::DeleteInboxRequest r) override {
        // The sequence number becomes part of the log entry: seqId 7 gives "DeleteInbox 7".
        return Queue(deleteInbox, "DeleteInbox " + std::to_string(r.seqId));
    }
    Platform::Promise<void> SetPush(Controller::Api::Requests::PushIdRequest r) override {
        bodies.push_back(Json::Dump(r));
        return Queue(voids, "SetPush");
    }
    Platform::Promise<void> SendPush(Controller::Api::Requests::SendPushRequest r, std::string id) override {
        bodies.push_back(Json::Dump(r));
        return Queue(voids, "SendPush " + id);
    }
    Platform::Promise<void> Payment(Controller::Api::Requests::PaymentRequest) override { return Queue(voids, "Payment"); }
    bool MustForceUpdate() const override { return false; }
    void SetMustForceUpdate(bool) override {}
    bool LoggedIn() const override { return loggedIn; }

    // The queue must not be empty, since front() on an empty deque is undefined. T cannot be void,
    // because the value is a parameter.
    template <typename T>
    static void Answer(std::deque<Pending<T>>& queue, T value) {
        // The entry leaves the queue before it is settled, so a continuation that makes another
        // call can add to the same queue without disturbing this one.
        auto pending = std::move(queue.front());
        queue.pop_front();
        pending.promise.Resolve(std::move(value));
    }
    template <typename T>
    static void Refuse(std::deque<Pending<T>>& queue, const std::string& error = "500") {
        auto pending = std::move(queue.front());
        queue.pop_front();
        pending.promise.Reject(Platform::Error{error});
    }

private:
    template <typename T>
    Platform::Promise<T> Queue(std::deque<Pending<T>>& queue, std::string call) {
        // Logged as a copy first, because the text is moved into the queue entry below.
        calls.push_back(call);
        Platform::Promise<T> promise;
        // The test settles the queued promise while the caller waits on the returned one, so both
        // must refer to the same state.
        queue.push_back({std::move(call), promise});
        return promise;
    }
    template <typename T>
    Platform::Promise<T> Record(std::string call) {
        calls.push_back(std::move(call));
        return Platform::Promise<T>();
    }
};

}  // namespace Vorn::Testing
