/*
 * Turns each backend operation into one HTTP request and its answer into a typed promise. An
 * operation fills a Call; Send performs it, then SendFor decodes the body into a record or
 * SendNoAnswer drops it. Register and Login go on to StoreSession, which puts the token into the
 * header map that the other requests share, so one of them has to succeed before those requests
 * carry a session. Failures are logged at the step that finds them, with the operation's name, and
 * reach the caller as a rejected promise.
 */
#include "controller/api/OnlineApi.h"

#include "platform/http/IHttpClient.h"
#include "platform/log/Log.h"
#include "tables/ReleaseSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace Vorn::Controller::Api {

using Platform::Error;
using Platform::Promise;
using Platform::Http::HttpMethod;

namespace {

constexpr std::string_view NotDecoded = "the answer does not decode";

// The members an answer must carry as non-empty texts.
bool HasTexts(const Json::Value& json, std::initializer_list<const char*> keys) {
    // An absent, non-text or empty member fails the check. The type test has to come before
    // get_ref, which throws on another type.
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() && !it->template get_ref<const std::string&>().empty();
    });
}

// Reads an answer into its record. Texts of errors never quote the answer: it may hold a secret.
template <typename Response>
Platform::Result<Response> Decode(const std::string& body) {
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into an error.
    auto json = Json::Value::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Error{std::string(NotDecoded)};
    if constexpr (std::is_same_v<Response, Responses::Register>) {
        if (!HasTexts(json, {"uid", "secret", "sessionToken"})) return Error{"the answer lacks uid, secret or sessionToken"};
    }
    // An answer that demands an update needs no token: {"forceUpdate":true} passes this check,
    // while {} and {"forceUpdate":false} need a non-empty sessionToken. A forceUpdate that is
    // present but not a boolean, such as 1, is refused.
    if constexpr (std::is_same_v<Response, Responses::Login>) {
        auto forceUpdate = json.find("forceUpdate");
        if (forceUpdate != json.end() && !forceUpdate->is_boolean()) return Error{std::string(NotDecoded)};
        bool demandsUpdate = forceUpdate != json.end() && forceUpdate->template get<bool>();
        if (!demandsUpdate && !HasTexts(json, {"sessionToken"})) return Error{"the answer lacks sessionToken"};
    }
    // Members of the wrong type make the conversion throw; caught here, they become an ordinary
    // error result.
    try {
        return json.template get<Response>();
    } catch (const Json::Value::exception&) {
        return Error{std::string(NotDecoded)};
    }
}

// 128 bits from the system's entropy, in hex: unique whatever seed the game's generators run on.
std::string NewRequestId() {
    std::random_device entropy;
    std::string id;
    // Each draw gives eight digits, padded with zeros (0x1f becomes "0000001f"), so the id is 32
    // digits long whatever the values.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
    return id;
}

}  // namespace

OnlineApi::OnlineApi(Platform::Http::IHttpClient& http, const Tables::ReleaseSettings& settings)
    : _http(http), _baseUrl(settings.BackendBaseUrl), _headers(std::make_shared<Platform::Http::HeaderMap>()) {}

bool OnlineApi::IsValidSessionToken(std::string_view token) {
    if (token.empty() || token.size() > MaxSessionTokenLength) return false;
    // Accepts 0x21 to 0x7e. Spaces and control characters fall outside, so a token cannot bring a
    // line break into the headers.
    return std::all_of(token.begin(), token.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

std::string OnlineApi::EncodePathSegment(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (unsigned char c : text) {
        // The slash and the dot are encoded too: "a/b.c" becomes "a%2Fb%2Ec", so an id cannot add
        // segments to the path.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '~')
            encoded.push_back(static_cast<char>(c));
        else
            encoded += fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::optional<std::string> OnlineApi::PathWithId(std::string_view format, std::string_view facebookId) {
    // An empty id would leave a path such as "user/inbox/" that names no recipient.
    if (facebookId.empty()) return std::nullopt;
    return fmt::format(fmt::runtime(format), EncodePathSegment(facebookId));
}

// Fails an operation without sending anything, or after an answer whose token was refused. The
// operation's name goes only into the log, not into the rejection.
template <typename T>
Promise<T> OnlineApi::Refuse(std::string_view operation, std::string message, bool log) {
    if (log) Platform::Log::Error("{}: {}", operation, message);
    return Promise<T>::Rejected(Error{std::move(message)});
}

Promise<std::string> OnlineApi::Send(Call call) {
    Platform::Http::HttpRequest request;
    request.method = call.method;
    // The paths start without a slash, so the configured base URL has to end with one.
    request.url = _baseUrl + call.path;
    request.body = std::move(call.body);
    request.headers = std::move(call.headers);
    // The session travels by pointer, apart from the call's own headers, which belong to this
    // request alone.
    if (call.withSession) request.sharedHeaders = _headers;

    Promise<std::string> body;
    // The callback settles a copy of the promise returned below and does not use this client, so
    // it works after the client is gone. The operation is a view kept until the answer comes: it
    // must refer to a literal, as it does in every call here.
    _http.Send(std::move(request)).Done([body, operation = call.operation, log = call.logFailure](
                                            const Platform::Result<Platform::Http::HttpResponse>& answer) {
        if (answer) {
            body.Resolve(answer->body);
            return;
        }
        if (log) Platform::Log::Error("{}: {}", operation, answer.ErrorMessage());
        body.Reject(Error{answer.ErrorMessage()});
    });
    return body;
}

template <typename Response>
Promise<Response> OnlineApi::SendFor(Call call) {
    // Both are copied out before the call is moved into Send, because the continuation needs them
    // later.
    auto operation = call.operation;
    bool log = call.logFailure;
    return Send(std::move(call)).Then([operation, log](const std::string& body) {
        auto decoded = Decode<Response>(body);
        // Send has already reported a failed request; this reports a body that arrived but cannot
        // be used, under the same log flag.
        if (!decoded) {
            if (log) Platform::Log::Error("{}: {}", operation, decoded.ErrorMessage());
            return Promise<Response>::Rejected(Error{decoded.ErrorMessage()});
        }
        return Promise<Response>::Resolved(std::move(*decoded));
    });
}

Promise<void> OnlineApi::SendNoAnswer(Call call) {
    // Any body of a successful answer will do, even an empty one or one that is not JSON.
    return Send(std::move(call)).Then([](const std::string&) {});
}

bool OnlineApi::StoreSession(const std::string& token, bool forceUpdate) {
    // The token is not examined here, since such an answer may lack one. Returning true lets Login
    // resolve, so that its caller can read the demand from the answer.
    if (forceUpdate) {
        _mustForceUpdate = true;
        _loggedIn = false;
        return true;
    }
    // Checked before anything is written: a refused token leaves the earlier header and login
    // state as they were.
    if (!IsValidSessionToken(token)) return false;
    (*_headers)[std::string(SessionHeader)] = token;
    _loggedIn = true;
    return true;
}

Promise<Responses::Register> OnlineApi::Register() {
    // The last false leaves out the session header, as this request is what establishes the
    // session.
    return SendFor<Responses::Register>({"Register", HttpMethod::Get, "user/register", std::nullopt, false})
        .Then([this, alive = _life.Get()](const Responses::Register& answer) {
            // Must come before StoreSession, which writes members that no longer exist once the
            // client is destroyed.
            if (!Platform::LifeGuard::Alive(alive))
                return Promise<Responses::Register>::Rejected(Error{"the client is gone"});
            if (!StoreSession(answer.sessionToken, false))
                return Refuse<Responses::Register>("Register", "refused a session token that is not visible text of at most 512 bytes");
            return Promise<Responses::Register>::Resolved(answer);
        });
}

Promise<Responses::Login> OnlineApi::Login(Requests::Login login) {
    return SendFor<Responses::Login>({"Login", HttpMethod::Post, "user/login", Json::Dump(login), false})
        .Then([this, alive = _life.Get()](const Responses::Login& answer) {
            if (!Platform::LifeGuard::Alive(alive))
                return Promise<Responses::Login>::Rejected(Error{"the client is gone"});
            // Resolves for a usable token or a demanded update; only an unusable token without
            // that demand is refused.
            if (!StoreSession(answer.sessionToken, answer.forceUpdate))
                return Refuse<Responses::Login>("Login", "refused a session token that is not visible text of at most 512 bytes");
            return Promise<Responses::Login>::Resolved(answer);
        });
}

Promise<Responses::UserData> OnlineApi::GetData() {
    return SendFor<Responses::UserData>({"GetData", HttpMethod::Get, "user/get", std::nullopt});
}

Promise<void> OnlineApi::SetData(Requests::SetUserDataRequest data) {
    // Shares its path with GetData; the PUT method makes it a write.
    return SendNoAnswer({"SetData", HttpMethod::Put, "user/get", Json::Dump(data)});
}

Promise<void> OnlineApi::SetFacebookId(Requests::SetFacebookIdRequest request) {
    // The two flags are withSession, on, and logFailure, off.
    return SendNoAnswer({"SetFacebookId", HttpMethod::Put, "user/fb", Json::Dump(request), true, false});
}

Promise<Responses::Register> OnlineApi::FacebookLogin(Requests::FacebookLoginRequest request) {
    // Sent with the current session. The answer must hold uid, secret and sessionToken, but its
    // token is only handed to the caller: StoreSession is not called.
    return SendFor<Responses::Register>({"FacebookLogin", HttpMethod::Post, "user/fblogin", Json::Dump(request)});
}

Promise<void> OnlineApi::SetFriends(Requests::SetFriendsRequest request) {
    return SendNoAnswer({"SetFriends", HttpMethod::Put, "user/friends", Json::Dump(request)});
}

Promise<Responses::FriendData> OnlineApi::GetFriendData(std::string facebookId) {
    auto path = PathWithId("user/lookup/{0}", facebookId);
    if (!path) return Refuse<Responses::FriendData>("GetFriendData", "refused an empty Facebook id");
    return SendFor<Responses::FriendData>({"GetFriendData", HttpMethod::Get, std::move(*path), std::nullopt});
}

Promise<void> OnlineApi::PostToInbox(Requests::PostToInboxRequest request, std::string facebookId) {
    auto path = PathWithId("user/inbox/{0}", facebookId);
    if (!path) return Refuse<void>("PostToInbox", "refused an empty Facebook id");
    Call call{"PostToInbox", HttpMethod::Post, std::move(*path), Json::Dump(request)};
    // Drawn once for each call, so two posts with the same content still carry different ids.
    call.headers.emplace(RequestIdHeader, NewRequestId());
    return SendNoAnswer(std::move(call));
}

Promise<Responses::Inbox> OnlineApi::DeleteInbox(Requests::DeleteInboxRequest request) {
    return SendFor<Responses::Inbox>({"DeleteInbox", HttpMethod::Delete, "user/inbox", Json::Dump(request)});
}

Promise<void> OnlineApi::SetPush(Requests::PushIdRequest request) {
    return SendNoAnswer({"SetPush", HttpMethod::Put, "user/push", Json::Dump(request)});
}

Promise<void> OnlineApi::SendPush(Requests::SendPushRequest request, std::string facebookId) {
    auto path = PathWithId("user/push/{0}", facebookId);
    if (!path) return Refuse<void>("SendPush", "refused an empty Facebook id");
    Call call{"SendPush", HttpMethod::Post, std::move(*path), Json::Dump(request)};
    // Added to this call's own headers and not to the shared map, where it would go out with other
    // requests.
    call.headers.emplace(RequestIdHeader, NewRequestId());
    return SendNoAnswer(std::move(call));
}

Promise<void> OnlineApi::Payment(Requests::PaymentRequest request) {
    // The omitted flags default to true: the session goes along and a failure is logged.
    return SendNoAnswer({"Payment", HttpMethod::Post, "user/payment", Json::Dump(request)});
}

}  // namespace Vorn::Controller::Api
