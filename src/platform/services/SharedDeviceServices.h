#pragma once

#include "platform/http/PlatformHttpClient.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/HttpSocialGraph.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/push/PushPlugin.h"

#include <string>

namespace Vorn::Platform::Services {

// The device services of a process that shares its social graph with others: the Facebook SDK
// speaks HTTP to the graph at graphUrl (the reference backend's "graph/"), with an HTTP client of
// its own.
class SharedDeviceServices {
public:
    SharedDeviceServices(std::string graphUrl, IPreferenceStore* sessionStore, Http::HttpClientSettings http = {})
        : Client(std::move(http)), Graph(Client, std::move(graphUrl)), Facebook(Graph, sessionStore) {}
    SharedDeviceServices(const SharedDeviceServices&) = delete;
    SharedDeviceServices& operator=(const SharedDeviceServices&) = delete;

    DeviceServices Services() { return {Facebook, Notifications, Push, nullptr, &Client}; }

    Http::PlatformHttpClient Client;
    HttpSocialGraph Graph;
    FacebookSdk Facebook;
    LocalNotificationService Notifications;
    PushPlugin Push;
};

}  // namespace Vorn::Platform::Services
