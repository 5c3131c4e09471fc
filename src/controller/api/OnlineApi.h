#pragma once

#include "controller/api/IApi.h"
#include "platform/LifeGuard.h"
#include "platform/http/HttpRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Platform::Http {
class IHttpClient;
}
namespace Vorn::Tables {
struct ReleaseSettings;
}

namespace Vorn::Controller::Api {

// The backend client over HTTP: one request per operation, JSON bodies, the session header
// "X-VORN-HEADER" on every request but Register and Login.
//
// Beyond the protocol it checks what it puts on the wire and what it accepts:
//   - a Facebook id put into a path is percent-encoded as one path segment; an empty one is
//     refused;
//   - a session token is accepted only as 1 to 512 visible ASCII characters (it becomes a
//     header value);
//   - a 2xx answer that does not decode into its record, and a Register or Login answer without
//     its fields, fail like any other failure.
// Every failure is logged as "<Operation>: <error>" (SetFacebookId only rejects: its caller
// logs) and rejects the promise.
class OnlineApi final : public IApi {
public:
    static constexpr std::string_view SessionHeader = "X-VORN-HEADER";
    // Names one inbox post or push, the same when an HTTP client sends it again after its
    // connection ended without an answer, so that the backend takes it once.
    static constexpr std::string_view RequestIdHeader = "X-VORN-REQUEST-ID";
    static constexpr std::size_t MaxSessionTokenLength = 512;

    OnlineApi(Platform::Http::IHttpClient& http, const Tables::ReleaseSettings& settings);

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

    bool MustForceUpdate() const override { return _mustForceUpdate; }
    void SetMustForceUpdate(bool value) override { _mustForceUpdate = value; }
    bool LoggedIn() const override { return _loggedIn; }

    // Whether a token may become the session header's value.
    static bool IsValidSessionToken(std::string_view token);
    // One path segment: letters, digits, "-", "_" and "~" as they are, every other byte as %XX.
    static std::string EncodePathSegment(std::string_view text);

private:
    struct Call {
        std::string_view operation;
        Platform::Http::HttpMethod method;
        std::string path;
        std::optional<std::string> body;
        bool withSession = true;
        bool logFailure = true;
        Platform::Http::HeaderMap headers = {};
    };

    Platform::Promise<std::string> Send(Call call);
    template <typename Response>
    Platform::Promise<Response> SendFor(Call call);
    Platform::Promise<void> SendNoAnswer(Call call);
    // The path with the id put in as one segment, or none for an empty id.
    static std::optional<std::string> PathWithId(std::string_view format, std::string_view facebookId);
    template <typename T>
    Platform::Promise<T> Refuse(std::string_view operation, std::string message, bool log = true);
    // Stores a session (token, forceUpdate); false when the token cannot be used.
    bool StoreSession(const std::string& token, bool forceUpdate);

    Platform::Http::IHttpClient& _http;
    std::string _baseUrl;
    // Shared with the requests under way: a session set while one waits goes with it when sent.
    std::shared_ptr<Platform::Http::HeaderMap> _headers;
    bool _mustForceUpdate = false;
    bool _loggedIn = false;
    // Continuations of requests check it: an answer after this client is gone changes nothing.
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Api
