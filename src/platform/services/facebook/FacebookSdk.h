#pragma once

#include "platform/LifeGuard.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/facebook/FacebookDialogOutcomes.h"
#include "platform/services/facebook/IFacebookLoginDialog.h"
#include "platform/services/facebook/IFacebookSdk.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorn::Platform {
class IPreferenceStore;
}

namespace Vorn::Platform::Services {

class ISocialGraph;

// Our stand-in of the Facebook SDK: it speaks to a social graph (in memory, or the reference
// backend's over HTTP) and keeps the logged-in user's token across runs in the preference store
// (SessionKey, a value protected at rest), as the SDK keeps its own session on a device. Where a
// person would tap in a dialog, the outcome comes from Outcomes(). Every answer reaches its
// callback in a later frame: Pump() runs once per frame on the main thread.
class FacebookSdk final : public IFacebookSdk {
public:
    static constexpr std::string_view SessionKey = "facebookSdk.accessToken";

    // The graph and the store must outlive the SDK; no store: the session lives in memory only.
    FacebookSdk(ISocialGraph& graph, IPreferenceStore* sessionStore);

    FacebookDialogOutcomes& Outcomes() { return _outcomes; }
    // Delivers the answers that arrived before this frame.
    void Pump() { _callbacks.Pump(); }
    // Logs in as a graph user without the dialog, as a person who logged in to Facebook earlier.
    void SetSession(FacebookAccessToken token);
    // The login page a person answers (a window); null: the login follows Outcomes() (automation).
    // The dialog must outlive its use, or be unset first.
    void SetLoginDialog(IFacebookLoginDialog* dialog) { _dialog = dialog; }

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete) override;
    bool IsLoggedIn() const override { return _token.has_value(); }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const FacebookLoginResult&)> callback) override;
    void LogOut() override;
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return _token; }
    void GraphGet(std::string path, std::function<void(const FacebookGraphResult&)> callback) override;
    void GraphDelete(std::string path, std::function<void(const FacebookGraphResult&)> callback) override;
    void AppRequest(FacebookAppRequestDialog dialog,
                    std::function<void(const FacebookAppRequestResult&)> callback) override;
    void ShareLink(FacebookShareDialog dialog, std::function<void(const FacebookShareResult&)> callback) override;

private:
    void Graph(const char* method, std::string path, std::function<void(const FacebookGraphResult&)> callback);
    void LogInAs(const std::string& userId, std::vector<std::string> permissions,
                 std::function<void(const FacebookLoginResult&)> callback);
    void StoreSession();
    // Keeps a callback alive only as long as the SDK: answers after its end reach nobody.
    template <typename R>
    void Deliver(std::function<void(const R&)> callback, R result);

    ISocialGraph& _graph;
    IFacebookLoginDialog* _dialog = nullptr;
    IPreferenceStore* _store;
    FacebookDialogOutcomes _outcomes;
    CallbackQueue _callbacks;
    bool _initialized = false;
    bool _initializing = false;
    std::optional<FacebookAccessToken> _token;
    LifeGuard _life;
};

}  // namespace Vorn::Platform::Services
