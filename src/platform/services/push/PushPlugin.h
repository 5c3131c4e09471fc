#pragma once

#include "platform/services/CallbackQueue.h"

#include <string>

namespace Vorn::Platform::Services {

// The callbacks of the push plug-in, each with one text argument.
class IPushPluginCallbacks {
public:
    virtual ~IPushPluginCallbacks() = default;
    virtual void onInit(const std::string& token) = 0;
    virtual void onTokenChanged(const std::string& token) = 0;
    virtual void onInitError(const std::string& error) = 0;
};

// Our stand-in of the Android push plug-in that obtains the device's push token. Init() answers in
// a later frame, on the main thread (Pump() once per frame), with the token or the error that
// Outcome says; ChangeToken() reports a new token as the push service does when it rotates one.
class PushPlugin {
public:
    struct Outcome {
        enum class Kind { Token, Error, Silent } Answer = Kind::Token;
        std::string Token = "push-token-0";
        std::string Error = "SERVICE_NOT_AVAILABLE";
    };

    Outcome& Settings() { return _outcome; }

    // The callbacks must outlive the plug-in's answers; Detach() ends them early.
    void Init(IPushPluginCallbacks& callbacks);
    void Detach() { _callbacks = nullptr; }
    void ChangeToken(std::string token);
    void Pump() { _queue.Pump(); }
    int InitCalls() const { return _initCalls; }

private:
    Outcome _outcome;
    IPushPluginCallbacks* _callbacks = nullptr;
    CallbackQueue _queue;
    int _initCalls = 0;
};

}  // namespace Vorn::Platform::Services
