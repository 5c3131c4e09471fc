#include "vorn-cli/Handlers.h"

#include "controller/IAds.h"
#include "controller/ICoinController.h"
#include "controller/purchasing/IPayoutCalculator.h"
#include "controller/purchasing/IPurchasing.h"
#include "controller/tracking/KestoTrackingSender.h"
#include "model/IEnergy.h"
#include "model/RewardedAdData.h"
#include "platform/di/Container.h"
#include "platform/services/ads/StandInAdService.h"
#include "platform/services/appsflyer/StandInAppsflyerSdk.h"
#include "platform/services/purchasing/StandInPurchaseStore.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseEvent.h"
#include "signals/ads/AdFinished.h"
#include "signals/backend/Purchase.h"
#include "tables/GameResources.h"
#include "tables/PurchaseDB.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

namespace Vorn::Cli {

namespace {

using Platform::Signals::SignalHub;

// The packages of all categories go into one flat array in table order. The resource belongs to
// the category, so it is repeated on each of its packages.
Answer ShopList(Session& session) {
    auto& app = session.App();
    const auto& shop = app.Resolve<Controller::Purchasing::IPurchasing>();
    const auto& payouts = app.Resolve<Controller::Purchasing::IPayoutCalculator>();
    Answer answer = Ok();
    answer["available"] = shop.IsAvailable();
    auto entries = nlohmann::ordered_json::array();
    for (const auto& category : app.Resolve<const Tables::PurchaseDB>().PackageCategories)
        for (const auto& package : category.Packages) {
            nlohmann::ordered_json entry;
            entry["title"] = package.Title;
            entry["price"] = shop.GetLocalizedPrice(package.Title);
            entry["resource"] = Json::EnumName(category.Resource);
            // The payouts exist once the store is ready.
            entry["amount"] = shop.IsAvailable() ? payouts.GetPayout(package.Title).Payout : 0;
            entries.push_back(std::move(entry));
        }
    answer["entries"] = std::move(entries);
    return answer;
}

Answer ShopBuy(Session& session, Request& request) {
    const auto title = request.Text("title");
    std::optional<Platform::Services::PurchaseOutcome> outcome = Platform::Services::PurchaseOutcome::Success;
    // Without the field the outcome stays Success. Title and outcome are dereferenced further
    // down, so the Ok() test must come before that.
    if (request.Has("outcome")) outcome = request.Name<Platform::Services::PurchaseOutcome>("outcome");
    if (!request.Ok()) return Fail(request.Error());
    auto& app = session.App();
    if (!app.Resolve<const Tables::PurchaseDB>().GetID(*title)) return Fail("no package titled \"" + *title + "\"");

    auto& shop = app.Resolve<Controller::Purchasing::IPurchasing>();
    auto& hub = app.Resolve<SignalHub>();
    std::optional<Signals::PurchaseEvent> done;
    bool started = false;
    bool receiptSent = false;
    // Pending only marks the start; an event with another status ends the wait, and its success
    // field tells how the purchase went. The handle is declared after the locals its lambda writes
    // to, so it is destroyed before them.
    auto events = hub.Subscribe<Signals::PurchaseEvent>([&](const Signals::PurchaseEvent& event) {
        if (event.status == Signals::PurchaseEventStatus::Pending)
            started = true;
        else
            done = event;
    });
    // The wait below does not depend on this signal. It is reported as sent only if it arrives by
    // the end of the frame that brings the closing PurchaseEvent, or within the budget when none
    // comes.
    auto receipts = hub.Subscribe<Signals::Backend::Purchase>([&] { receiptSent = true; });
    // Both amounts must be read before StartPurchase, or a payout made within that call would be
    // missed. With 500 coins here and 1700 at the end, coinsGained is 1200.
    const int64_t coinsBefore = app.Resolve<Controller::ICoinController>().Amount();
    const int32_t energyBefore = app.Resolve<Model::IEnergy>().CurrentEnergy();

    // The outcome has to be in place before the purchase starts, because the store applies it to
    // the next one.
    app.Resolve<Platform::Services::StandInPurchaseStore>().SetNextOutcome(*outcome);
    shop.StartPurchase(*title);
    // A purchase whose payment is outstanding ends at a later start, not in this run.
    const int budget = *outcome == Platform::Services::PurchaseOutcome::Pending ? FrameBudgets::Tap : FrameBudgets::ViewAction;
    // RunUntil tests before its first frame, so a purchase that ends inside StartPurchase gives 0
    // frames.
    const auto frames = session.RunUntil([&] { return done.has_value(); }, budget);

    Answer answer = Ok();
    answer["started"] = started;  // false while the store is unavailable: the buy is ignored
    // A closing event decides first, even if no Pending event came before it. Without one,
    // "Pending" means the purchase began and is still open, and "Ignored" means no event came at
    // all.
    answer["status"] = done ? "Done" : (started ? "Pending" : "Ignored");
    // Running out of frames is a valid result here, not a failure: the answer then gives the whole
    // budget as the frame count.
    answer["frames"] = frames.value_or(budget);
    if (done) {
        answer["success"] = done->success;
        answer["payout"] = PayoutJson(done->payout);
        // An event without a product id gives a JSON null, so the field is present whenever the
        // purchase ended.
        answer["productId"] = done->id ? nlohmann::ordered_json(*done->id) : nlohmann::ordered_json();
    }
    answer["receiptSent"] = receiptSent;
    answer["coinsGained"] = app.Resolve<Controller::ICoinController>().Amount() - coinsBefore;
    answer["energyGained"] = app.Resolve<Model::IEnergy>().CurrentEnergy() - energyBefore;
    answer["openPurchases"] = app.Resolve<Platform::Services::StandInPurchaseStore>().OpenPurchases().size();
    return answer;
}

}  // namespace

Answer HandleShop(Session& session, Request& request) {
    const auto op = request.Text("op");
    if (!request.Ok()) return Fail(request.Error());
    if (*op == "list") {
        if (request.Has("title") || request.Has("outcome")) return Fail("\"list\" takes no title or outcome");
        return ShopList(session);
    }
    if (*op == "buy") return ShopBuy(session, request);
    return Fail("field \"op\" must be one of list, buy");
}

// Waits twice, each time for at most FrameBudgets::Tap frames: first for an ad to be available,
// then for it to finish. Running out fails the command in both cases.
Answer HandleAd(Session& session, Request& request) {
    const auto resource = request.Name<Model::GameResources>("resource");
    std::optional<Platform::Services::ShowResult> outcome = Platform::Services::ShowResult::Finished;
    if (request.Has("outcome")) outcome = request.Name<Platform::Services::ShowResult>("outcome");
    if (!request.Ok()) return Fail(request.Error());
    auto& app = session.App();
    auto& ads = app.Resolve<Controller::IAds>();
    // The next ad loads in the frames after the last one ended.
    if (!session.RunUntil([&] { return ads.AdAvailable(); }, FrameBudgets::Tap)) return Fail("no ad is ready");

    std::optional<Signals::Ads::AdFinished> finished;
    // Subscribed before ShowAd, so a result signalled during that call is caught too.
    auto subscription = app.Resolve<SignalHub>().Subscribe<Signals::Ads::AdFinished>(
        [&](const Signals::Ads::AdFinished& f) { finished = f; });
    auto& data = app.Resolve<Model::RewardedAdData>();
    // As the ad button does: the resource first, then the ad.
    data.SetLastAdResource(*resource);
    app.Resolve<Platform::Services::StandInAdService>().SetNextResult(*outcome);
    ads.ShowAd();
    const auto frames = session.RunUntil([&] { return finished.has_value(); }, FrameBudgets::Tap);
    if (!frames) return Fail("the ad did not finish");
    Answer answer = Ok();
    answer["success"] = finished->Success;
    // This flag comes from the signal and describes the ad just shown; nextIsFirstAd is read from
    // the model afterwards and describes the one to come.
    answer["isFirstAd"] = finished->IsFirstAd;
    answer["resource"] = Json::EnumName(data.LastAdResource());
    answer["nextIsFirstAd"] = data.IsFirstAd();
    answer["frames"] = *frames;
    return answer;
}

Answer HandleTracking(Session& session, Request&) {
    auto& app = session.App();
    Answer answer = Ok();
    auto documents = nlohmann::ordered_json::array();
    // Each payload is text and is parsed back so that it nests as JSON. Exceptions are turned off:
    // a payload that does not parse becomes a discarded value instead of ending the command.
    for (const auto& payload : app.Resolve<Controller::Tracking::KestoTrackingSender>().Sent())
        documents.push_back(nlohmann::ordered_json::parse(payload, nullptr, false));
    answer["documents"] = std::move(documents);
    auto events = nlohmann::ordered_json::array();
    for (const auto& event : app.Resolve<Platform::Services::StandInAppsflyerSdk>().SentEvents())
        events.push_back({{"name", event.name}, {"values", event.values}});
    answer["appsflyer"] = std::move(events);
    return answer;
}

}  // namespace Vorn::Cli
