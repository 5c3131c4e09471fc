/*
 * Holds one process-wide restart callback and forwards each request to it, so callers need no
 * reference to the application.
 */
#include "controller/backend/Restart.h"

#include "platform/log/Log.h"

namespace Vorn::Controller::Backend {

namespace {

Restart::Handler& CurrentHandler() {
    // Built on first use, so installing a handler works even during static initialization.
    static Restart::Handler handler;
    return handler;
}

}  // namespace

void Restart::DoNow(int index) {
    auto& handler = CurrentHandler();
    if (!handler) {
        Platform::Log::Error("Restart: no application to restart");
        return;
    }
    handler(index);
}

void Restart::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

}  // namespace Vorn::Controller::Backend
