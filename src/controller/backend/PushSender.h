#pragma once

#include "platform/signals/Connection.h"

#include <optional>
#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}
namespace Vorn::Model {
class PushToken;
}
namespace Vorn::Signals {
struct TargetAttacked;
}

namespace Vorn::Controller::Backend {

// Registers the device's push token with the backend, and asks the backend to push a notice to a
// friend whose territory the player visited or attacked.
class PushSender {
public:
    PushSender(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Facebook::IFacebook& facebook,
               Model::PushToken& pushToken);

    struct PushText {
        std::string title;
        std::string text;
    };
    // The push for an attack or raid by the player of that first name; none for another kind.
    static std::optional<PushText> AttackPush(const Signals::TargetAttacked& attack, const std::string& firstName);

private:
    void Register();
    void Send(const std::string& facebookId, PushText push);
    std::string FirstName() const;

    Api::IApi& _api;
    Facebook::IFacebook& _facebook;
    Model::PushToken& _pushToken;
    Platform::Signals::Connection _onViewFriend;
    Platform::Signals::Connection _onToken;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onAttacked;
};

}  // namespace Vorn::Controller::Backend
