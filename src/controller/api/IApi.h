#pragma once

#include "controller/api/requests/DeleteInboxRequest.h"
#include "controller/api/requests/FacebookLoginRequest.h"
#include "controller/api/requests/Login.h"
#include "controller/api/requests/PaymentRequest.h"
#include "controller/api/requests/PostToInboxRequest.h"
#include "controller/api/requests/PushIdRequest.h"
#include "controller/api/requests/SendPushRequest.h"
#include "controller/api/requests/SetFacebookIdRequest.h"
#include "controller/api/requests/SetFriendsRequest.h"
#include "controller/api/requests/SetUserDataRequest.h"
#include "controller/api/responses/FriendData.h"
#include "controller/api/responses/Inbox.h"
#include "controller/api/responses/Login.h"
#include "controller/api/responses/Register.h"
#include "controller/api/responses/UserData.h"
#include "platform/promise/Promise.h"

#include <string>

namespace Vorn::Controller::Api {

// The game's backend service. Every operation returns at once; its promise settles on the main
// thread when the answer has arrived (or the request failed). The session that Register and
// Login establish is kept inside and sent with every other operation.
class IApi {
public:
    virtual ~IApi() = default;

    virtual Platform::Promise<Responses::Register> Register() = 0;
    virtual Platform::Promise<Responses::Login> Login(Requests::Login login) = 0;
    virtual Platform::Promise<Responses::UserData> GetData() = 0;
    virtual Platform::Promise<void> SetData(Requests::SetUserDataRequest data) = 0;
    virtual Platform::Promise<void> SetFacebookId(Requests::SetFacebookIdRequest request) = 0;
    virtual Platform::Promise<Responses::Register> FacebookLogin(Requests::FacebookLoginRequest request) = 0;
    virtual Platform::Promise<void> SetFriends(Requests::SetFriendsRequest request) = 0;
    virtual Platform::Promise<Responses::FriendData> GetFriendData(std::string facebookId) = 0;
    virtual Platform::Promise<void> PostToInbox(Requests::PostToInboxRequest request, std::string facebookId) = 0;
    virtual Platform::Promise<Responses::Inbox> DeleteInbox(Requests::DeleteInboxRequest request) = 0;
    virtual Platform::Promise<void> SetPush(Requests::PushIdRequest request) = 0;
    virtual Platform::Promise<void> SendPush(Requests::SendPushRequest request, std::string facebookId) = 0;
    virtual Platform::Promise<void> Payment(Requests::PaymentRequest request) = 0;

    // Set once a login answer demanded an update; nothing but a new instance clears it.
    virtual bool MustForceUpdate() const = 0;
    virtual void SetMustForceUpdate(bool value) = 0;
    // Whether a session token is held.
    virtual bool LoggedIn() const = 0;
};

}  // namespace Vorn::Controller::Api
