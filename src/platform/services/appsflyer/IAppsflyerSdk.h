#pragma once

#include <functional>
#include <map>
#include <string>

namespace Vorn::Platform::Services {

class IAppsflyerConversionListener;

// The AppsFlyer SDK: attribution, invite links and in-app events.
class IAppsflyerSdk {
public:
    using Values = std::map<std::string, std::string>;

    virtual ~IAppsflyerSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    // The listener (none: conversion data is not requested) must outlive the SDK.
    virtual void InitSDK(const std::string& devKey, const std::string& appId, IAppsflyerConversionListener* listener) = 0;
    // Starts attribution; the listener hears the install's conversion data in a later frame.
    virtual void StartSDK() = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetAppInviteOneLinkID(const std::string& templateId) = 0;
    // Makes an invite link from the template id and the link's parameters; the link (or an
    // error text) arrives in a later frame.
    virtual void GenerateUserInviteLink(const Values& parameters, std::function<void(const std::string& link)> onLink,
                                        std::function<void(const std::string& error)> onError) = 0;
    virtual void SendEvent(const std::string& name, const Values& values) = 0;
};

}  // namespace Vorn::Platform::Services
