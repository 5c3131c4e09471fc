/*
 * Queues the answers to Init and ChangeToken; each looks at _callbacks only when it runs, so
 * Detach also silences answers already queued.
 */
#include "platform/services/push/PushPlugin.h"

namespace Vorn::Platform::Services {

void PushPlugin::Init(IPushPluginCallbacks& callbacks) {
    ++_initCalls;
    _callbacks = &callbacks;
    // Copied now, so changing Settings afterwards affects only later Init calls.
    const Outcome outcome = _outcome;
    _queue.Post([this, outcome] {
        if (!_callbacks) return;
        switch (outcome.Answer) {
        case Outcome::Kind::Token: _callbacks->onInit(outcome.Token); break;
        case Outcome::Kind::Error: _callbacks->onInitError(outcome.Error); break;
        case Outcome::Kind::Silent: break;
        }
    });
}

void PushPlugin::ChangeToken(std::string token) {
    _queue.Post([this, token = std::move(token)] {
        if (_callbacks) _callbacks->onTokenChanged(token);
    });
}

}  // namespace Vorn::Platform::Services
