#pragma once

#include "controller/notifications/FirebaseAndroid.h"
#include "platform/di/Roles.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class PushToken;
}

namespace Vorn::Controller::Notifications {

// Obtains this run's push token once: asks the plug-in when made, and in the first frame after
// the plug-in answered stores the token and announces it.
class PushNotificationsAndroid final : public Platform::DI::IInitializable, public Platform::DI::ITickable {
public:
    PushNotificationsAndroid(Platform::Signals::SignalHub& signalBus, Model::PushToken& pushToken,
                             Platform::Services::PushPlugin& plugin);

    void Initialize() override;
    void Tick() override;

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::PushToken& _pushToken;
    FirebaseAndroid _bridge;
};

}  // namespace Vorn::Controller::Notifications
