/*
 * Runs the editor shop from initialisation to a finished purchase against a real signal hub, with
 * a fixed payout and a resource recorder in place of the game's own. Four subscribers append a
 * short word to one shared list, so the test checks the order across different signal types as
 * well as their contents. The whole purchase is over when StartPurchase returns, so no frame or
 * wait stands between the call and the checks.
 */
#include "controller/purchasing/EditorPurchase.h"

#include "controller/purchasing/IPayoutCalculator.h"
#include "controller/IResourceHandler.h"
#include "model/PurchaseStatus.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseEvent.h"
#include "signals/PurchaseInitializeStart.h"
#include "signals/PurchasesInitialized.h"
#include "signals/backend/Purchase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Model::GameResources;
using Model::ResourcePayout;

class FixedPayouts final : public Controller::Purchasing::IPayoutCalculator {
public:
    // The title is ignored, so the 70 energy expected at the end can only come from here and not
    // from a payout table.
    ResourcePayout GetPayout(const std::string&) const override { return {GameResources::Energy, 70}; }
};

class RecordingResources final : public Controller::IResourceHandler {
public:
    void GainResource(GameResources resource, int32_t amount) override { gained.push_back({resource, amount}); }
    void GainResource(const ResourcePayout& payout) override { gained.push_back(payout); }
    void LooseResource(GameResources, int32_t) override {}
    void SetResource(GameResources, int32_t) override {}
    std::vector<ResourcePayout> gained;
};

TEST(EditorPurchaseTest, StartsAvailableAndCompletesEveryPurchaseAtOnce) {
    Platform::Signals::SignalHub hub;
    hub.Declare<Signals::PurchaseInitializeStart>();
    hub.Declare<Signals::PurchasesInitialized>();
    hub.Declare<Signals::PurchaseEvent>();
    hub.Declare<Signals::Backend::Purchase>();
    std::vector<std::string> fired;
    // The returned connections are kept in locals up to the end of the test, past the last signal
    // it expects.
    auto a = hub.Subscribe<Signals::PurchaseInitializeStart>([&] { fired.push_back("start"); });
    auto b = hub.Subscribe<Signals::PurchasesInitialized>(
        [&](const Signals::PurchasesInitialized& i) { fired.push_back(i.Success ? "ready" : "failed"); });
    auto c = hub.Subscribe<Signals::PurchaseEvent>([&](const Signals::PurchaseEvent& e) {
        fired.push_back(e.status == Signals::PurchaseEventStatus::Pending ? "pending" : "done:" + e.id.value_or(""));
    });
    auto d = hub.Subscribe<Signals::Backend::Purchase>(
        [&](const Signals::Backend::Purchase& p) { fired.push_back("receipt:" + p.Receipt + ":" + p.ProductId); });

    Model::PurchaseStatus status;
    FixedPayouts payouts;
    RecordingResources resources;
    Controller::Purchasing::EditorPurchase shop(hub, status, payouts, resources);
    shop.Initialize();
    EXPECT_TRUE(shop.IsAvailable());
    EXPECT_EQ(shop.GetLocalizedPrice("spins_2"), "1$");
    shop.StartPurchase("spins_2");
    // In the last entry the first "receipt:" is the prefix added by the subscriber and the second
    // is the Receipt text itself, followed by the product id.
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "ready", "pending", "done:spins_2", "receipt:receipt:spins_2"}));
    EXPECT_EQ(resources.gained, (std::vector<ResourcePayout>{{GameResources::Energy, 70}}));
}

}  // namespace
