#pragma once

#include "platform/services/FrameQueue.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// Our own AppsFlyer SDK for a machine without one: it sends nothing anywhere. It keeps every
// in-app event in order, makes invite links of the form
// "https://vorn.invalid/invite/<template>?key=value&..." (a reserved domain: nothing answers), and
// delivers conversion data and deep links when told to.
//
// Steering: SetInstallConversion (what the start reports: organic when unset), FailConversion,
// OpenDeepLink, FailNextInviteLink.
class StandInAppsflyerSdk final : public IAppsflyerSdk {
public:
    struct Event {
        std::string name;
        Values values;

        bool operator==(const Event&) const = default;
    };

    void SetIsDebug(bool debug) override { _debug = debug; }
    void InitSDK(const std::string& devKey, const std::string& appId, IAppsflyerConversionListener* listener) override;
    void StartSDK() override;
    void SetCustomerUserId(const std::string& id) override { _customerUserId = id; }
    void SetAppInviteOneLinkID(const std::string& templateId) override { _templateId = templateId; }
    void GenerateUserInviteLink(const Values& parameters, std::function<void(const std::string& link)> onLink,
                                std::function<void(const std::string& error)> onError) override;
    void SendEvent(const std::string& name, const Values& values) override { _events.push_back(Event{name, values}); }

    void Pump() { _due.Pump(); }

    void SetInstallConversion(Values data) { _conversion = std::move(data); }
    void FailConversion(std::string error) { _conversionError = std::move(error); }
    // The game is opened through a link carrying data (delivered in a later frame).
    void OpenDeepLink(Values data);
    // The install's conversion data arrives now (in a later frame), as it does after the start
    // of an install through a link.
    void DeliverConversion(Values data);
    void FailNextInviteLink(std::string error) { _inviteLinkError = std::move(error); }

    bool IsStarted() const { return _started; }
    bool IsDebug() const { return _debug; }
    const std::string& DevKey() const { return _devKey; }
    const std::string& CustomerUserId() const { return _customerUserId; }
    // Every in-app event in the order it was sent.
    const std::vector<Event>& SentEvents() const { return _events; }

private:
    FrameQueue _due;
    IAppsflyerConversionListener* _listener = nullptr;
    std::string _devKey;
    std::string _customerUserId;
    std::string _templateId;
    std::vector<Event> _events;
    std::optional<Values> _conversion;
    std::optional<std::string> _conversionError;
    std::optional<std::string> _inviteLinkError;
    bool _debug = false;
    bool _started = false;
};

}  // namespace Vorn::Platform::Services
