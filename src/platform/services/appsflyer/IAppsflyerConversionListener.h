#pragma once

#include <map>
#include <string>

namespace Vorn::Platform::Services {

// What AppsFlyer tells the game about how it was installed or opened.
class IAppsflyerConversionListener {
public:
    virtual ~IAppsflyerConversionListener() = default;
    // The install's attribution (for an invite: "channel", "referrer" and the like).
    virtual void OnConversionDataSuccess(const std::map<std::string, std::string>& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    // The game was opened through a link (a deep link of an invite).
    virtual void OnAppOpenAttribution(const std::map<std::string, std::string>& data) = 0;
};

}  // namespace Vorn::Platform::Services
