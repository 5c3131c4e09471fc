#pragma once

#include <string>
#include <string_view>

namespace Vorn::Model::Api {
class ILogin;
}
namespace Vorn::Platform::Engine {
class Application;
}
namespace Vorn::Tables {
struct ReleaseSettings;
}

namespace Vorn::Controller {

// The support page: opened in the device's browser with the player's ids and the app's version.
// The host is a release setting; every value of the query is percent-encoded, so an id cannot
// change the link.
class SupportController {
public:
    SupportController(const Model::Api::ILogin& login, Platform::Engine::Application& application,
                      const Tables::ReleaseSettings& settings);

    std::string UserID() const;
    // "https://HOST/?lang=en&n=NETWORK&g=GAME&pid=USER&data=VERSION&i=INSTANCE".
    std::string Url() const;
    void OpenUrl();

    // Letters, digits, "-", ".", "_" and "~" as they are; every other byte as %XX.
    static std::string EncodeQueryValue(std::string_view value);

private:
    const Model::Api::ILogin& _login;
    Platform::Engine::Application& _application;
    const Tables::ReleaseSettings& _settings;
};

}  // namespace Vorn::Controller
