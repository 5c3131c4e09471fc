/*
 * Keeps one login session and turns dialog outcomes and social graph answers into results for the
 * game. Login obtains a token from the graph, stores it in memory and in the preference store, and
 * later calls pass that token along. Graph requests, app requests and shares need it and otherwise
 * end in an error. Results, including immediate failures, go through the callback queue, so a
 * caller does not get its callback before its own call has returned. Graph answers check that the
 * SDK still lives before touching it.
 */
#include "platform/services/facebook/FacebookSdk.h"

#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/GraphPaths.h"
#include "platform/services/facebook/ISocialGraph.h"
#include "platform/store/IPreferenceStore.h"

namespace Vorn::Platform::Services {

namespace {

// The JSON form of the session under SessionKey, written by StoreSession and read back by the
// constructor.
struct StoredSession {
    std::string UserId;
    std::string TokenString;
    VORN_FIELDS(StoredSession, UserId, TokenString)
};

const char* const NotLoggedIn = "No user is logged in";

}  // namespace

FacebookSdk::FacebookSdk(ISocialGraph& graph, IPreferenceStore* sessionStore) : _graph(graph), _store(sessionStore) {
    if (!_store) return;
    auto text = _store->Get(SessionKey);
    // StoreSession writes an empty text when nobody is logged in, so that is a normal state and
    // earns no warning.
    if (!text || text->empty()) return;
    // A damaged session only means that the person has to log in again.
    auto json = Json::Value::parse(*text, nullptr, false);
    // The parse reports bad syntax as a discarded value, but reading the fields can still throw on
    // JSON of another shape. Both end without a token, as does a session with an empty user id or
    // token.
    try {
        if (!json.is_discarded()) {
            auto session = json.get<StoredSession>();
            if (!session.UserId.empty() && !session.TokenString.empty())
                _token = FacebookAccessToken{session.UserId, session.TokenString};
        }
    } catch (const Json::Value::exception&) {
    }
    if (!_token) Log::Warning("FacebookSdk: the stored session is unreadable; nobody is logged in");
}

// Moves the result into the queued callback, so it outlives the caller's locals. An empty callback
// is accepted and does nothing.
template <typename R>
void FacebookSdk::Deliver(std::function<void(const R&)> callback, R result) {
    _callbacks.Post([callback = std::move(callback), result = std::move(result)] {
        if (callback) callback(result);
    });
}

void FacebookSdk::Init(std::function<void()> onInitComplete) {
    _callbacks.Post([this, onInitComplete = std::move(onInitComplete)] {
        // The flag turns true when the queue runs, not when Init is called, and just before the
        // callback hears of it.
        _initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

// Takes the token as given, without asking the graph about it, and replaces any current session.
void FacebookSdk::SetSession(FacebookAccessToken token) {
    _token = std::move(token);
    StoreSession();
}

void FacebookSdk::StoreSession() {
    if (!_store) return;
    // A logout overwrites the stored session with an empty text, so the next start does not
    // restore the old token.
    _store->Set(SessionKey, _token ? Json::Dump(StoredSession{_token->UserId, _token->TokenString}) : std::string());
}

void FacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                           std::function<void(const FacebookLoginResult&)> callback) {
    FacebookLoginResult result;
    // The steered outcome is decided first: Cancel and Fail answer even when a login dialog is
    // set, without opening it. Only Accept goes on to the dialog or the steered user.
    switch (_outcomes.Login) {
    case FacebookDialogOutcomes::Outcome::Cancel:
        result.Cancelled = true;
        result.RawResult = R"({"cancelled":true})";
        Deliver(std::move(callback), std::move(result));
        return;
    case FacebookDialogOutcomes::Outcome::Fail:
        result.Error = _outcomes.ErrorText;
        Deliver(std::move(callback), std::move(result));
        return;
    case FacebookDialogOutcomes::Outcome::Accept:
        break;
    }
    if (_dialog) {
        // The person answers on the login page; the steered user is for automation alone.
        auto alive = _life.Get();
        // The callback and permissions are copied into the handler, since the person may answer
        // long after this call returned.
        _dialog->Ask(_graph, [this, alive, permissions, callback](std::optional<std::string> userId) {
            if (!LifeGuard::Alive(alive)) return;
            if (!userId) {
                FacebookLoginResult result;
                result.Cancelled = true;
                result.RawResult = R"({"cancelled":true})";
                Deliver(callback, std::move(result));
                return;
            }
            LogInAs(*userId, permissions, callback);
        });
        return;
    }
    LogInAs(_outcomes.LoginUserId, std::move(permissions), std::move(callback));
}

// Shared end of both login paths. The session is set and stored before the callback is queued, so
// the game finds itself logged in when it hears the result. A refused token leaves an existing
// session as it was.
void FacebookSdk::LogInAs(const std::string& userId, std::vector<std::string> permissions,
                          std::function<void(const FacebookLoginResult&)> callback) {
    auto alive = _life.Get();
    _graph.IssueToken(userId, permissions).Done([this, alive, userId, callback](const Result<std::string>& token) {
        if (!LifeGuard::Alive(alive)) return;
        FacebookLoginResult result;
        if (token) {
            _token = FacebookAccessToken{userId, *token};
            StoreSession();
            result.AccessToken = _token;
            result.RawResult = Json::Value{{"user_id", userId}}.dump();
        } else {
            result.Error = token.ErrorMessage();
        }
        Deliver(callback, std::move(result));
    });
}

// Takes effect at once and has no callback. Graph requests already under way were given their own
// token text and still deliver their answers.
void FacebookSdk::LogOut() {
    _token.reset();
    StoreSession();
}

void FacebookSdk::GraphGet(std::string path, std::function<void(const FacebookGraphResult&)> callback) {
    Graph("GET", std::move(path), std::move(callback));
}

void FacebookSdk::GraphDelete(std::string path, std::function<void(const FacebookGraphResult&)> callback) {
    Graph("DELETE", std::move(path), std::move(callback));
}

void FacebookSdk::Graph(const char* method, std::string path, std::function<void(const FacebookGraphResult&)> callback) {
    if (!_token) {
        FacebookGraphResult result;
        result.Error = NotLoggedIn;
        Deliver(std::move(callback), std::move(result));
        return;
    }
    // Decided before the request goes out, so the handler needs only this flag and not the path.
    const bool picture = GraphPaths::Normalize(path).ends_with("picture");
    auto alive = _life.Get();
    _graph.Graph(method, path, _token->TokenString).Done([this, alive, picture, callback](const Result<std::string>& answer) {
        if (!LifeGuard::Alive(alive)) return;
        FacebookGraphResult result;
        if (!answer) {
            result.Error = answer.ErrorMessage();
        } else {
            result.RawResult = *answer;
            auto json = Json::Value::parse(*answer, nullptr, false);
            // An answer that is not a JSON object is no error: it still reaches the caller as
            // RawResult, only without a dictionary taken from it.
            if (!json.is_discarded() && json.is_object()) result.ResultDictionary = std::move(json);
            if (picture && result.ResultDictionary.contains("data"))
                result.Texture = GraphPaths::PictureTexture(result.ResultDictionary["data"]);
        }
        Deliver(callback, std::move(result));
    });
}

void FacebookSdk::AppRequest(FacebookAppRequestDialog dialog,
                             std::function<void(const FacebookAppRequestResult&)> callback) {
    // This result serves the endings known at once. A request that reaches the graph returns early
    // and fills a result of its own in the handler.
    FacebookAppRequestResult result;
    if (!_token) {
        result.Error = NotLoggedIn;
    } else if (_outcomes.AppRequest == FacebookDialogOutcomes::Outcome::Cancel) {
        result.Cancelled = true;
    } else if (_outcomes.AppRequest == FacebookDialogOutcomes::Outcome::Fail) {
        result.Error = _outcomes.ErrorText;
    } else {
        // Preset recipients are sent as they are; otherwise the person picks from the dialog.
        auto to = dialog.To.empty() ? _outcomes.AppRequestRecipients : dialog.To;
        auto alive = _life.Get();
        _graph.CreateAppRequest(_token->TokenString, to, dialog.Filter, dialog.Message, dialog.Data)
            .Done([this, alive, callback](const Result<std::string>& answer) {
                if (!LifeGuard::Alive(alive)) return;
                FacebookAppRequestResult result;
                if (answer)
                    result.RawResult = *answer;
                else
                    result.Error = answer.ErrorMessage();
                Deliver(callback, std::move(result));
            });
        return;
    }
    Deliver(std::move(callback), std::move(result));
}

void FacebookSdk::ShareLink(FacebookShareDialog dialog, std::function<void(const FacebookShareResult&)> callback) {
    FacebookShareResult result;
    if (!_token) {
        result.Error = NotLoggedIn;
    } else if (_outcomes.Share == FacebookDialogOutcomes::Outcome::Cancel) {
        result.Cancelled = true;
    } else if (_outcomes.Share == FacebookDialogOutcomes::Outcome::Fail) {
        result.Error = _outcomes.ErrorText;
    } else {
        // Taken before the request, so that an answer arriving after the SDK is gone is dropped
        // instead of posting to a dead queue.
        auto alive = _life.Get();
        _graph.CreatePost(_token->TokenString, dialog.ContentUrl, dialog.ContentTitle, dialog.ContentDescription)
            .Done([this, alive, callback](const Result<std::string>& answer) {
                if (!LifeGuard::Alive(alive)) return;
                FacebookShareResult result;
                if (answer)
                    result.RawResult = *answer;
                else
                    result.Error = answer.ErrorMessage();
                Deliver(callback, std::move(result));
            });
        return;
    }
    // Reached only when nothing was posted to the graph: no login, a cancel or a steered failure.
    Deliver(std::move(callback), std::move(result));
}

}  // namespace Vorn::Platform::Services
