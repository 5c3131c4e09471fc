/*
 * Registers itself with the plug-in on construction, detaches on destruction, and in between
 * records the plug-in's last answer.
 */
#include "controller/notifications/FirebaseAndroid.h"

#include "platform/log/Log.h"

namespace Vorn::Controller::Notifications {

FirebaseAndroid::FirebaseAndroid(Platform::Services::PushPlugin& plugin) : _plugin(plugin) { _plugin.Init(*this); }

FirebaseAndroid::~FirebaseAndroid() { _plugin.Detach(); }

void FirebaseAndroid::OnToken(const std::string& token) {
    _initialised = true;
    _token = token;
}

void FirebaseAndroid::onInitError(const std::string& error) {
    Platform::Log::Error("FirebaseAndroid error: {0}", error);
    // An error is an answer too: without this flag PushNotificationsAndroid::Tick() would wait
    // forever.
    _initialised = true;
    _token.reset();
}

}  // namespace Vorn::Controller::Notifications
