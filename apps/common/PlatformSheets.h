#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Platform::Services {
class AdPlaceholder;
class FacebookLoginDialog;
class FacebookSdk;
class PurchaseSheet;
class StandInServices;
}  // namespace Vorn::Platform::Services

namespace Vorn::Apps {

// The platform's own screens over the game in a window: the purchase store's sheet, the ad
// service's full-screen ad and the Facebook SDK's login page, built in the persistent scene and
// handed to the stand-ins, which then wait for the person's answer instead of answering at once. Without them (the automation tool)
// the stand-ins answer as they are steered. The sheets must go before the persistent scene's
// objects do; the destructor takes them back from the stand-ins.
class PlatformSheets {
public:
    // `game`: the app-wide container, for what a package pays (as the store's listing says it).
    PlatformSheets(Platform::Engine::Scene& persistent, Platform::Services::StandInServices& services,
                   Platform::Services::FacebookSdk& facebook, Platform::DI::Container& game);
    ~PlatformSheets();
    PlatformSheets(const PlatformSheets&) = delete;
    PlatformSheets& operator=(const PlatformSheets&) = delete;

    Platform::Services::PurchaseSheet& Purchase() { return _purchase; }
    Platform::Services::AdPlaceholder& Ad() { return _ad; }
    Platform::Services::FacebookLoginDialog& FacebookLogin() { return _facebookLogin; }

private:
    Platform::Services::StandInServices& _services;
    Platform::Services::PurchaseSheet& _purchase;
    Platform::Services::AdPlaceholder& _ad;
    Platform::Services::FacebookSdk& _facebook;
    Platform::Services::FacebookLoginDialog& _facebookLogin;
};

}  // namespace Vorn::Apps
