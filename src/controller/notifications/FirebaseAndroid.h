#pragma once

#include "platform/services/push/PushPlugin.h"

#include <optional>
#include <string>

namespace Vorn::Controller::Notifications {

// The bridge to the push plug-in: keeps the last token it reported (none after an error) and
// whether it answered at all. The plug-in's callbacks only set these fields.
class FirebaseAndroid final : public Platform::Services::IPushPluginCallbacks {
public:
    explicit FirebaseAndroid(Platform::Services::PushPlugin& plugin);
    ~FirebaseAndroid() override;
    FirebaseAndroid(const FirebaseAndroid&) = delete;
    FirebaseAndroid& operator=(const FirebaseAndroid&) = delete;

    bool IsInitialised() const { return _initialised; }
    const std::optional<std::string>& Token() const { return _token; }
    bool IsSuccessfull() const { return _token && !_token->empty(); }

    void onInit(const std::string& token) override { OnToken(token); }
    void onTokenChanged(const std::string& token) override { OnToken(token); }
    void onInitError(const std::string& error) override;

private:
    void OnToken(const std::string& token);

    Platform::Services::PushPlugin& _plugin;
    std::optional<std::string> _token;
    bool _initialised = false;
};

}  // namespace Vorn::Controller::Notifications
