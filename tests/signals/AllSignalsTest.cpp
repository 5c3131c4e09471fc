/*
 * Checks the signal records as a set and then some of them closely. Catalogue lists the record
 * types, and ForEachSignal hands a default record of each to a generic lambda, so the naming and
 * default checks cover whatever is listed there. A signal left out of the tuple escapes both
 * checks. The last two tests cover constructors and the delivery of payloads through a SignalHub.
 */
#include "signals/AllSignals.h"

#include "platform/json/Record.h"
#include "platform/signals/SignalHub.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

namespace S = Vorn::Signals;

using Catalogue = std::tuple<
    // Vorn::Signals
    S::EnergyAmountChanged, S::CoinAmountChanged, S::ShieldsAmountChanged, S::MaxShieldsAmountChanged,
    S::RevengeAmountChanged, S::FrenzyAmountChanged, S::CheckForFrenzyThreshold, S::BetModificatorChanged,
    S::BetMaxModificatorChanged, S::PlayerRewarded, S::SlotMachineStoppedSpinning, S::SlotMachineInitialization,
    S::ExecuteAction, S::ToastEvent, S::SpinsStolen, S::SceneTransitioned, S::AppFocus, S::TerritoryTransition,
    S::TerritoryTransitionFinished, S::TerritoryUpdate, S::TerritoryInitialization, S::TerritoryLevelChanged,
    S::TargetChanged, S::TargetAttacked, S::ViewFriend, S::AttackToast, S::ViewTerritoryToast,
    S::IniviteAcceptedNotification, S::TorvaleInviteAccepted, S::NewNotificationAvailable, S::BribesExchanged,
    S::TorvaleStarted, S::TorvaleStopped, S::TorvaleShareDialogueClosed, S::AppsfylerInviteDeepLinkAccepted,
    S::AppsfylerInviteDeepLinkAcceptedSuccess, S::AppsfylerInviteDeepLinkAcceptedFailure, S::PurchaseEvent,
    S::PurchasesInitialized, S::PurchaseInitializeStart, S::PurchaseInitializeFinished, S::PushTokenFetched,
    S::PushNotificationsStartInitialize, S::PushNotificationsEndInitialize, S::TutorialStepSet, S::TutorialStarted,
    S::TutorialCompleted,
    // Vorn::Signals::Ads
    S::Ads::AdFinished, S::Ads::AdReady,
    // Vorn::Signals::Backend
    S::Backend::Login, S::Backend::LoginStart, S::Backend::Registered, S::Backend::DataChanged,
    S::Backend::FriendsData, S::Backend::Purchase, S::Backend::InboxParsed,
    // Vorn::Signals::Facebook
    S::Facebook::FacebookInitialized, S::Facebook::FacebookLogin, S::Facebook::FacebookProfileSet,
    S::Facebook::FacebookFriendsUpdate>;

template <typename Fn>
void ForEachSignal(Fn&& fn) {
    // Catalogue{} default-constructs each record, and the comma fold calls fn once for each, in
    // tuple order. The values themselves matter little: callers take the type from
    // decltype(record), which is a plain type because their lambdas take the record by value.
    std::apply([&](auto... record) { (fn(record), ...); }, Catalogue{});
}

std::string QualifiedName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a buffer from malloc, hence free as the deleter. On failure the status
    // is not 0 and the mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 ? std::string(name.get()) : std::string(type.name());
}

// The hub's warnings name a signal by its SignalName; a name copied from another record would
// point at the wrong signal.
TEST(AllSignalsTest, EveryRecordIsNamedAfterItsType) {
    std::set<std::string_view> names;
    ForEachSignal([&](auto record) {
        using R = decltype(record);
        static_assert(Vorn::Platform::Signals::Signal<R>);
        const std::string qualified = QualifiedName(typeid(R));
        SCOPED_TRACE(qualified);
        // The "::" in front makes the whole last part match: for Vorn::Signals::AppFocus the name
        // "AppFocus" passes, while "Focus" would not.
        EXPECT_TRUE(qualified.ends_with("::" + std::string(R::SignalName)));
        // Names are compared without their namespace, so a record in Ads or Backend may not share
        // its name with one directly in Signals.
        EXPECT_TRUE(names.insert(R::SignalName).second) << "duplicate name " << R::SignalName;
    });
}

// Tells whether a JSON value holds nothing, going down through nested objects: {"a":{"b":0}}
// passes and {"a":{"b":1}} does not.
bool IsZeroValue(const Vorn::Json::Value& value) {
    if (value.is_null()) return true;
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number()) return value == 0;
    if (value.is_string()) return value.get<std::string>().empty();
    // An array has to be empty; [0] fails although its element is zero.
    if (value.is_array()) return value.empty();
    // Only objects are left here. An object without members counts as zero.
    for (const auto& [key, member] : value.items())
        if (!IsZeroValue(member)) return false;
    return true;
}

// A fire without a payload delivers the default record, which listeners read as "nothing":
// every field must be zero, false or empty.
TEST(AllSignalsTest, DefaultRecordsAreAllZeroFalseOrEmpty) {
    ForEachSignal([&](auto record) {
        using R = decltype(record);
        static_assert(std::is_default_constructible_v<R>);
        // The branch is dropped at compile time for records without a JSON form, as converting
        // them would not compile.
        if constexpr (Vorn::Json::Record<R>) {
            const auto json = Vorn::Json::Value(R{});
            EXPECT_TRUE(IsZeroValue(json)) << R::SignalName << " defaults to " << json.dump();
        }
    });
    // The records that carry a picture have no JSON form.
    EXPECT_EQ(S::AttackToast{}, (S::AttackToast{Vorn::Model::InteractionMode::Attack, "", 0, nullptr}));
    // Each field is written out, so the default is compared with explicit empty values.
    EXPECT_EQ(S::IniviteAcceptedNotification{}, (S::IniviteAcceptedNotification{"", "", nullptr}));
    EXPECT_EQ(S::TorvaleInviteAccepted{}, (S::TorvaleInviteAccepted{"", "", nullptr}));
}

TEST(AllSignalsTest, ConstructorsSetTheFieldsOfTheSameNames) {
    using Vorn::Controller::Scenes;

    EXPECT_TRUE(S::AppFocus(true).focus);
    EXPECT_TRUE(S::PurchasesInitialized(true).Success);
    EXPECT_EQ(S::TerritoryTransition(S::Transition::Close).kind, S::Transition::Close);
    EXPECT_EQ(S::TerritoryTransitionFinished(S::Transition::Close).kind, S::Transition::Close);
    EXPECT_EQ(S::ToastEvent(Vorn::Model::Toasts::MaxBetModificatorChanged).Toast,
              Vorn::Model::Toasts::MaxBetModificatorChanged);

    // The two scenes differ, so a constructor that swapped its arguments would fail here.
    const S::SceneTransitioned transitioned(Scenes::WorldMap, Scenes::Raid);
    EXPECT_EQ(transitioned.FromScene, Scenes::WorldMap);
    EXPECT_EQ(transitioned.ToScene, Scenes::Raid);

    const S::TerritoryUpdate update(3, true);
    EXPECT_EQ(update.Index, 3);
    EXPECT_TRUE(update.Complete);

    const std::vector<std::string> ids{"11", "12"};
    EXPECT_EQ(S::BribesExchanged(ids).friendIDs, ids);
    // No list at all stays distinct from an empty list: the optional must hold no value.
    EXPECT_FALSE(S::BribesExchanged(std::nullopt).friendIDs.has_value());
}

// Records with fields are aggregates or have the constructors above; either way a fire can name
// the payload in braces.
TEST(AllSignalsTest, PayloadsReachListenersAsFired) {
    Vorn::Platform::Signals::SignalHub hub;
    hub.Declare<S::TargetAttacked>();
    hub.Declare<S::SceneTransitioned>();
    // The listeners append copies, so the checks below see both how many signals arrived and in
    // which order.
    std::vector<S::TargetAttacked> attacks;
    std::vector<S::SceneTransitioned> transitions;
    auto a = hub.Subscribe<S::TargetAttacked>([&](const S::TargetAttacked& s) { attacks.push_back(s); });
    auto t = hub.Subscribe<S::SceneTransitioned>([&](const S::SceneTransitioned& s) { transitions.push_back(s); });

    // The payout does not fit in 32 bits: cut to that width, 5000000000 would become 705032704.
    hub.Fire<S::TargetAttacked>({Vorn::Model::InteractionMode::Raid, 2, 5'000'000'000, "fb1", true});
    hub.Fire<S::TargetAttacked>();
    hub.Fire<S::SceneTransitioned>({Vorn::Controller::Scenes::Attack, Vorn::Controller::Scenes::Game});

    // Fatal, because the lines below index into the vector. Nothing runs between the fires and
    // this check, so the listeners must have been called before Fire returned.
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0].payout, 5'000'000'000);
    EXPECT_EQ(attacks[0].facebookId, "fb1");
    // The fire without a payload came second and must equal a default-constructed record.
    EXPECT_EQ(attacks[1], S::TargetAttacked{});
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].FromScene, Vorn::Controller::Scenes::Attack);
}

}  // namespace
