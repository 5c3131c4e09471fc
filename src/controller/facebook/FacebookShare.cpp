/*
 * Turns the SDK's callback for its share dialog into a promise of bool. The promise goes back to
 * the caller at once and is settled later, when the SDK reports a result.
 */
#include "controller/facebook/FacebookShare.h"

#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"

namespace Vorn::Controller::Facebook {

FacebookShare::FacebookShare(Platform::Services::IFacebookSdk& sdk, std::string pictureUrl)
    : _sdk(sdk), _pictureUrl(std::move(pictureUrl)) {}

Platform::Promise<bool> FacebookShare::Share(const std::string& url, const std::string& title,
                                             const std::string& content) {
    Platform::Promise<bool> done;
    auto alive = _life.Get();
    _sdk.ShareLink({url, title, content, _pictureUrl},
                   [alive, done](const Platform::Services::FacebookShareResult& result) {
                       // An answer that comes after this object is gone is dropped, and the
                       // promise then stays unsettled.
                       if (!Platform::LifeGuard::Alive(alive)) return;
                       if (!result.Error.empty()) Platform::Log::Error("Share error: " + result.Error);
                       // A cancelled dialog gives false without a log line, an error gives false
                       // with one.
                       done.Resolve(!result.Cancelled && result.Error.empty());
                   });
    return done;
}

}  // namespace Vorn::Controller::Facebook
