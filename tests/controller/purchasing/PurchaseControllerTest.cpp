/*
 * Runs purchases through the whole game, from StartPurchase to the grant, the signals, the receipt
 * and the analytics events. Launch builds the services and the context and must come first; the
 * first Frame after it starts the store, and a second one delivers purchases left open.
 * StartPurchase fires a pending event at once, and the outcome follows on the next Frame. A paid
 * product is granted, announced as done, passed on as a receipt and consumed in the store. The
 * recorded events and receipts carry on across Launch, while services and context are replaced.
 */
#include "controller/purchasing/PurchaseController.h"

#include "controller/purchasing/IPurchasing.h"
#include "model/ICoins.h"
#include "model/IEnergy.h"
#include "platform/json/Record.h"
#include "platform/services/Base64.h"
#include "platform/services/StandInServices.h"
#include "platform/services/purchasing/Product.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseEvent.h"
#include "signals/backend/Purchase.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Vorn;
using Controller::Purchasing::IPurchasing;
using Platform::LogLevel;
using Platform::Services::PurchaseOutcome;
using Platform::Services::StandInServices;
using Signals::PurchaseEvent;

// The whole game over stand-in services whose signing key and open purchases live in a folder of
// the test, so that a restart finds what the store kept.
class PurchaseControllerTest : public Testing::AppFixture {
protected:
    PurchaseControllerTest() {
        // Process id and test name keep parallel runs out of each other's folder; it is emptied
        // first in case an earlier process with the same id left one behind.
        folder = std::filesystem::temp_directory_path() /
                 ("vorn-purchase-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~PurchaseControllerTest() override {
        // The context lives in the base and holds a raw pointer to services, and services is
        // destroyed before the base's destructor runs. Stop is therefore called here, while both
        // services and the folder still exist.
        Stop();
        std::filesystem::remove_all(folder);
    }

    // Services made afresh (as by a new process) unless told to keep them.
    void Launch() {
        // These connections belong to the old context's hub, so they are let go before that
        // context is stopped.
        connections.clear();
        Stop();
        // The same folder is passed again, so purchases left open before a relaunch are found
        // after it.
        services = std::make_unique<StandInServices>(assets->StoreCatalogue, clock, folder);
        // Applied before the context exists, so a forced start failure is in place when the
        // controller first meets the store.
        if (steer) steer(*services);
        context = std::make_unique<Installer::ProjectContext>(
            Installer::PlatformServices{clock, store, {}, nullptr, nullptr, services.get()}, *assets);
        auto& hub = Get<Platform::Signals::SignalHub>();
        // Subscribed before the first Frame, so nothing the store delivers at start is missed.
        connections.push_back(hub.Subscribe<PurchaseEvent>([this](const PurchaseEvent& e) { events.push_back(e); }));
        connections.push_back(
            hub.Subscribe<Signals::Backend::Purchase>([this](const Signals::Backend::Purchase& p) { receipts.push_back(p); }));
    }

    IPurchasing& Shop() { return Get<IPurchasing>(); }
    int64_t Coins() { return Get<Model::ICoins>().Amount(); }
    std::vector<std::string> AppsflyerEvents() {
        std::vector<std::string> names;
        for (const auto& event : services->Appsflyer().SentEvents()) names.push_back(event.name);
        return names;
    }

    std::filesystem::path folder;
    std::unique_ptr<StandInServices> services;
    std::function<void(StandInServices&)> steer;
    std::vector<PurchaseEvent> events;
    std::vector<Signals::Backend::Purchase> receipts;
    // Declared last and so destroyed first, before the vectors its callbacks write to.
    std::vector<Platform::Signals::Connection> connections;
};

TEST_F(PurchaseControllerTest, APaidPackageIsGrantedAnnouncedReportedAndItsReceiptHandedOn) {
    Launch();
    EXPECT_FALSE(Shop().IsAvailable());
    EXPECT_EQ(Shop().GetLocalizedPrice("coins_1"), "");
    Frame();
    ASSERT_TRUE(Shop().IsAvailable());
    EXPECT_EQ(log.Count(LogLevel::Info, "OnInitialized"), 1);
    EXPECT_EQ(Shop().GetLocalizedPrice("coins_1"), "$1.99");

    const int64_t before = Coins();
    Shop().StartPurchase("coins_1");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], PurchaseEvent::CreatePending());
    Frame();
    EXPECT_EQ(Coins(), before + 1660000);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], PurchaseEvent::CreateDone(true, {Model::GameResources::Coin, 1660000},
                                                   "com.vorn.game.coins.tier1"));
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].ProductId, "com.vorn.game.coins.tier1");
    const auto wrapped = Json::Value::parse(*Platform::Services::Base64Decode(receipts[0].Receipt));
    EXPECT_EQ(wrapped.size(), 4u);
    // The price of 1.99 arrives as 1990, so the field counts thousandths of a dollar.
    EXPECT_EQ(wrapped.at("priceMicros"), 1990);
    EXPECT_EQ(wrapped.at("currency"), "USD");
    // jsonData is JSON text held as a string inside the JSON, hence the second parse.
    EXPECT_EQ(Json::Value::parse(wrapped.at("jsonData").get<std::string>()).at("productId"), "com.vorn.game.coins.tier1");
    EXPECT_TRUE(services->PurchaseStore().OpenPurchases().empty());  // consumed
    EXPECT_EQ(services->PurchaseStore().ConsumedCount(), 1);

    const auto& sent = services->Appsflyer().SentEvents();
    // The first purchase of the install sends two events, the marker first, so sent[1] below is
    // the purchase with its revenue.
    ASSERT_EQ(AppsflyerEvents(), (std::vector<std::string>{"kesto_first_ingame_purchase", "af_purchase"}));
    EXPECT_EQ(sent[1].values, (std::map<std::string, std::string>{{"af_revenue", "1.99"}, {"af_currency", "USD"}}));

    // The second purchase of the install reports only the purchase, also after a restart.
    Launch();
    Frame();
    Shop().StartPurchase("spins_2");
    // Still the value from before the grant, which waits for the next Frame.
    const int32_t energy = Get<Model::IEnergy>().CurrentEnergy();
    Frame();
    EXPECT_EQ(Get<Model::IEnergy>().CurrentEnergy(), energy + 70);
    EXPECT_EQ(AppsflyerEvents(), std::vector<std::string>{"af_purchase"});
}

TEST_F(PurchaseControllerTest, AFailedOrCancelledPurchaseGrantsNothing) {
    for (const auto outcome : {PurchaseOutcome::Cancelled, PurchaseOutcome::Declined}) {
        // Launch does not clear events, and the size check below counts the pending and the failed
        // event of one round.
        events.clear();
        Launch();
        Frame();
        const int64_t before = Coins();
        // Set after Launch, which makes a new store and would lose it.
        services->PurchaseStore().SetNextOutcome(outcome);
        Shop().StartPurchase("coins_2");
        Frame();
        EXPECT_EQ(Coins(), before);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1], PurchaseEvent::CreateFailed());
        EXPECT_TRUE(receipts.empty());
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "OnPurchaseFailed: UserCancelled"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "OnPurchaseFailed: PaymentDeclined"), 1);
}

TEST_F(PurchaseControllerTest, AnUnknownProductGrantsNothingAndStaysOpenInTheStore) {
    Launch();
    Frame();
    const int64_t before = Coins();
    services->PurchaseStore().SetNextOutcome(PurchaseOutcome::UnknownProduct);
    Shop().StartPurchase("coins_1");
    Frame();
    EXPECT_EQ(Coins(), before);
    ASSERT_EQ(events.size(), 2u);
    // The store hands back an id that belongs to no title, so there is nothing to grant: done is
    // reported with false and an empty payout.
    EXPECT_EQ(events[1], PurchaseEvent::CreateDone(false, Model::ResourcePayout::None(), "com.vorn.game.coins.retired"));
    EXPECT_EQ(log.Count(LogLevel::Error, "GetTitle error: com.vorn.game.coins.retired"), 1);
    EXPECT_TRUE(receipts.empty());
    EXPECT_TRUE(AppsflyerEvents().empty());
    ASSERT_EQ(services->PurchaseStore().OpenPurchases().size(), 1u);  // restorable, not consumed
    EXPECT_EQ(services->PurchaseStore().ConsumedCount(), 0);

    // Offered again at the next start, and again kept.
    Launch();
    // The first Frame starts the store, the second delivers the open purchase, which logs the
    // title error once more.
    Frame();
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "GetTitle error: com.vorn.game.coins.retired"), 2);
    EXPECT_EQ(services->PurchaseStore().OpenPurchases().size(), 1u);
    EXPECT_EQ(Coins(), before);
}

TEST_F(PurchaseControllerTest, APurchaseWhosePaymentClearsLaterIsGrantedAtTheNextStart) {
    Launch();
    Frame();
    const int32_t before = Get<Model::IEnergy>().CurrentEnergy();
    services->PurchaseStore().SetNextOutcome(PurchaseOutcome::Pending);
    Shop().StartPurchase("spins_1");
    Frame();
    EXPECT_EQ(Get<Model::IEnergy>().CurrentEnergy(), before);
    EXPECT_TRUE(receipts.empty());

    Launch();
    Frame();  // the store starts
    Frame();  // and delivers what it kept
    EXPECT_EQ(Get<Model::IEnergy>().CurrentEnergy(), before + 25);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].ProductId, "com.vorn.game.spins.tier1");
    EXPECT_TRUE(services->PurchaseStore().OpenPurchases().empty());
}

TEST_F(PurchaseControllerTest, AStoreThatFailedToStartShowsNoPricesAndIgnoresBuys) {
    steer = [](StandInServices& s) {
        s.PurchaseStore().FailInitialization(Platform::Services::InitializationFailureReason::PurchasingUnavailable);
    };
    Launch();
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "OnInitializeFailed: PurchasingUnavailable"), 1);
    EXPECT_FALSE(Shop().IsAvailable());
    EXPECT_EQ(Shop().GetLocalizedPrice("coins_1"), "");
    Shop().StartPurchase("coins_1");
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(services->PurchaseStore().OpenPurchases().size(), 0u);
}

TEST_F(PurchaseControllerTest, AnUnreadableReceiptIsLoggedAndNotSentButThePurchaseStands) {
    Launch();
    Frame();
    const int64_t before = Coins();
    // A copy, so the altered receipt does not touch the store's own product.
    Platform::Services::Product product = *services->PurchaseStore().FindProduct("com.vorn.game.coins.tier1");
    // Both layers parse as JSON, but json holds plain text where an order would be, and nothing
    // else stands beside it.
    product.receipt = R"({"Payload":"{\"json\":\"secret-order\"}"})";
    // Called directly and not through the store, so the result is there without a Frame.
    const auto result = Get<Controller::Purchasing::PurchaseController>().ProcessPurchase(product);
    EXPECT_EQ(result, Platform::Services::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Coins(), before + 1660000);
    EXPECT_TRUE(receipts.empty());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "receipt of com.vorn.game.coins.tier1 unreadable"), 1);
    // The error names the product but must not carry the receipt's contents into the log.
    EXPECT_FALSE(log.Contains("secret-order"));
}

TEST_F(PurchaseControllerTest, PricesOfUnknownTitlesAreEmptyWithAnError) {
    Launch();
    Frame();
    EXPECT_EQ(Shop().GetLocalizedPrice("no_such_package"), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "GetLocalizedPrice: no_such_package"), 1);
    Shop().StartPurchase("no_such_package");
    EXPECT_TRUE(events.empty());
}

}  // namespace
