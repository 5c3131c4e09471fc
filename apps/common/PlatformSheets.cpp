#include "common/PlatformSheets.h"

#include "controller/purchasing/IPayoutCalculator.h"
#include "model/ResourcePayout.h"
#include "platform/di/Container.h"
#include "platform/json/Record.h"
#include "platform/services/StandInServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/sheets/AdPlaceholder.h"
#include "platform/services/sheets/FacebookLoginDialog.h"
#include "platform/services/sheets/PurchaseSheet.h"
#include "tables/PurchaseDB.h"
#include "utility/StringUtility.h"

namespace Vorn::Apps {

namespace {

// The listing as the store's console would hold it: the package's description, and what it pays
// at the player's level.
Platform::Services::PurchaseSheet::Describe Describer(Platform::DI::Container& game) {
    // The container is captured by reference and asked anew on each call, so the payout is the one
    // calculated at that moment. The container must outlive the sheet's use of this callback.
    return [&game](const std::string& productId) {
        Platform::Services::PurchaseSheet::Description text;
        const auto& catalogue = game.Resolve<const Tables::PurchaseDB>();
        const auto title = catalogue.GetTitle(productId);
        if (!title) return text;
        for (const auto& category : catalogue.PackageCategories)
            for (const auto& package : category.Packages)
                if (package.Title == *title) text.title = package.Description;
        const auto payout = game.Resolve<Controller::Purchasing::IPayoutCalculator>().GetPayout(*title);
        std::string resource(Json::EnumName(payout.Resource));
        if (resource == "Energy") resource = "spins";
        else if (resource == "Coin") resource = "coins";
        // With nothing to pay, the pays text stays empty instead of showing a zero amount.
        if (payout.Payout > 0)
            text.pays = Utility::Strings::StringUtility::ConvertToUnitsFormat(payout.Payout) + " " + resource;
        return text;
    };
}

}  // namespace

PlatformSheets::PlatformSheets(Platform::Engine::Scene& persistent, Platform::Services::StandInServices& services,
                               Platform::Services::FacebookSdk& facebook, Platform::DI::Container& game)
    : _services(services),
      _purchase(Platform::Services::PurchaseSheet::Build(persistent, Describer(game))),
      _ad(Platform::Services::AdPlaceholder::Build(persistent)),
      _facebook(facebook),
      _facebookLogin(Platform::Services::FacebookLoginDialog::Build(persistent)) {
    _services.PurchaseStore().SetSheet(&_purchase);
    _services.Ads().SetPlayer(&_ad);
    _facebook.SetLoginDialog(&_facebookLogin);
}

// In GameRuntime the services survive a restart while the persistent scene is unloaded, so
// pointers left in them would dangle. The object must therefore be destroyed before that scene is
// unloaded.
PlatformSheets::~PlatformSheets() {
    _services.PurchaseStore().SetSheet(nullptr);
    _services.Ads().SetPlayer(nullptr);
    _facebook.SetLoginDialog(nullptr);
}

}  // namespace Vorn::Apps
