/*
 * Turns moments of the game into named AppsFlyer events, with a remembered flag that keeps the
 * first-purchase event from repeating.
 */
#include "controller/AppsflyerTracking.h"

#include "platform/services/appsflyer/IAppsflyerSdk.h"

#include <fmt/format.h>

namespace Vorn::Controller {

AppsflyerTracking::AppsflyerTracking(Platform::Services::IAppsflyerSdk& sdk) : _sdk(sdk), _purchase("purchase", false) {}

void AppsflyerTracking::Purchase(const std::string& revenue, const std::string& currency) {
    if (!_purchase.Value()) {
        _sdk.SendEvent("kesto_first_ingame_purchase", {});
        // Set only after the event is handed over. The purchase event below follows in either
        // case, so a first purchase sends two.
        _purchase.SetValue(true);
    }
    _sdk.SendEvent("af_purchase", {{"af_revenue", revenue}, {"af_currency", currency}});
}

void AppsflyerTracking::TutorialComplete() { _sdk.SendEvent("af_tutorial_completion", {}); }

void AppsflyerTracking::LevelAchieved(int32_t level) { _sdk.SendEvent(fmt::format("kesto_level{}_achieved", level), {}); }

}  // namespace Vorn::Controller
