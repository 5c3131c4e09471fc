/*
 * Wires the game's app-wide objects into one container: signals, models, controllers, purchasing,
 * push, data tables, social features and Facebook. The constructor picks the tables out of the
 * game assets, and InstallBindings then runs one private step per area. The signal hub is created
 * first and its signals are declared; the later steps mainly record which class answers for a type
 * and what it receives, so a binding may name types that a later step binds. Network access is not
 * bound here: controllers name Api::IApi, which BackendInstaller supplies.
 */
#include "installer/DefaultInstaller.h"

#include "controller/BetController.h"
#include "controller/BribeController.h"
#include "controller/CharacterUpgrade.h"
#include "controller/CoinController.h"
#include "controller/FrenzyController.h"
#include "controller/IAppsflyerTracking.h"
#include "controller/IRandom.h"
#include "controller/InviteLinkController.h"
#include "controller/LevelController.h"
#include "controller/LocalNotifications.h"
#include "controller/LoginRewardController.h"
#include "controller/PaylineRewardController.h"
#include "controller/PaylineTargetController.h"
#include "controller/PromiseTicker.h"
#include "controller/RandomTargetProvider.h"
#include "controller/ResourceHandler.h"
#include "controller/RevengeController.h"
#include "controller/RewardedAdsController.h"
#include "controller/SceneTransitionHandler.h"
#include "controller/ShieldController.h"
#include "controller/SoundController.h"
#include "controller/SpinController.h"
#include "controller/StealSpinController.h"
#include "controller/TargetController.h"
#include "controller/TimeController.h"
#include "controller/ToastController.h"
#include "controller/TorvaleController.h"
#include "controller/TutorialController.h"
#include "controller/api/IApi.h"
#include "controller/backend/FacebookIdController.h"
#include "controller/backend/FacebookReloginController.h"
#include "controller/backend/FriendActionsBridge.h"
#include "controller/backend/FriendListController.h"
#include "controller/backend/LoginController.h"
#include "controller/backend/PushSender.h"
#include "controller/backend/TargetMessageController.h"
#include "controller/balancing/AttackPayoutCalculator.h"
#include "controller/balancing/CharacterCostCalculator.h"
#include "controller/balancing/ICoinRewardCalc.h"
#include "controller/balancing/ILootController.h"
#include "controller/balancing/RaidPayoutCalculator.h"
#include "controller/facebook/FacebookController.h"
#include "controller/facebook/FacebookFriends.h"
#include "controller/facebook/FacebookSettings.h"
#include "controller/notifications/ILocalNotifications.h"
#include "controller/notifications/LocalNotificationsAndroid.h"
#include "controller/notifications/PushNotificationsAndroid.h"
#include "controller/purchasing/PayoutCalculator.h"
#include "controller/purchasing/PurchaseController.h"
#include "controller/tracking/ITracking.h"
#include "installer/GameAssets.h"
#include "model/AppsflyerConversionDataModel.h"
#include "model/AutoSpin.h"
#include "model/Bets.h"
#include "model/Bribes.h"
#include "model/Characters.h"
#include "model/Coins.h"
#include "model/Energy.h"
#include "model/FacebookId.h"
#include "model/Frenzy.h"
#include "model/Frenzy2.h"
#include "model/HostilePlayerInteractions.h"
#include "model/ITerritoryLevel.h"
#include "model/InviteLink.h"
#include "model/InviteRewards.h"
#include "model/LoginReward.h"
#include "model/Payline.h"
#include "model/PurchaseStatus.h"
#include "model/PushToken.h"
#include "model/Revenge.h"
#include "model/RewardedAdData.h"
#include "model/SceneTransitionStatus.h"
#include "model/Shields.h"
#include "model/SoundSettings.h"
#include "model/StealSpinModel.h"
#include "model/TargetData.h"
#include "model/TerritoryLevel.h"
#include "model/Torvale.h"
#include "model/Tutorial.h"
#include "model/ViewFriendId.h"
#include "model/api/IFriendsData.h"
#include "platform/IClock.h"
#include "platform/audio/IAudio.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/ads/IAdService.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/purchasing/IPurchaseStore.h"
#include "platform/services/push/PushPlugin.h"
#include "platform/signals/SignalHub.h"
#include "signals/AllSignals.h"
#include "signals/AppFocus.h"
#include "signals/InboxMessages.h"
#include "tables/AttackPayoutVariables.h"
#include "tables/BetFactors.h"
#include "tables/CharacterCosts.h"
#include "tables/CoinPayoutVariables.h"
#include "tables/EnergyParameters.h"
#include "tables/FakeTargets.h"
#include "tables/MapCostVariables.h"
#include "tables/PaylineCombinationData.h"
#include "tables/PurchaseDB.h"
#include "tables/RaidPayoutVariables.h"
#include "tables/ServiceSettings.h"
#include "tables/ShieldBrackets.h"
#include "tables/StealSpinVariables.h"
#include "tables/SymbolHelper.h"
#include "tables/TerritoryLevelDB.h"
#include "tables/TorvaleRewards.h"
#include "view/appsflyer/AppsflyerConversionDataHandler.h"
#include <chrono>
#include <cmath>

namespace Vorn::Installer {

using Platform::DI::Container;
using Platform::Signals::SignalHub;
using Platform::Signals::Subscribers;
namespace S = Vorn::Signals;

// Takes the tables this installer binds or reads itself. Others that the bindings below name, such
// as MapCostVariables, are not among them and must reach the container by another route.
DefaultInstaller::DefaultInstaller(const GameAssets& assets)
    : _energyParameters(assets.EnergyParameters),
      _brackets(assets.ShieldBrackets),
      _paylineCombinationData(assets.PaylineCombinationData),
      _symbolHelper(assets.SymbolHelper),
      _betFactors(assets.BetFactors),
      _territoryLevelDB(assets.TerritoryLevelDB),
      _randomTargets(assets.FakeTargets),
      _stealSpinVariables(assets.StealSpinVariables),
      _purchaseDB(assets.PurchaseDB),
      _coinPayoutVariables(assets.CoinPayoutVariables),
      _serviceSettings(assets.ServiceSettings),
      _torvaleRewards(assets.TorvaleRewards) {}

void DefaultInstaller::InstallBindings(Container& container) {
    // Must stay first: the next line and BindPurchasing both resolve the hub while the
    // installation is still running.
    container.BindSelf<SignalHub>();
    DeclareSignals(container.Resolve<SignalHub>());
    BindModels(container);
    BindControllers(container);
    BindPurchasing(container);
    BindPush(container);
    // Runs after BindControllers although controllers such as BetController name these tables.
    // They are looked up when an object is built, so nothing that needs them may be resolved
    // before this step.
    BindDataAssets(container);
    BindSocial(container);
    BindFacebook(container);
}

void DefaultInstaller::BindFacebook(Container& c) {
    using namespace Vorn::Controller::Facebook;
    using Platform::Services::IFacebookSdk;
    // The controller below asks for the friends by their interface, so FacebookFriends has to be
    // registered under IFacebookFriends and not just under its own type.
    c.BindInterfacesAndSelf<FacebookFriends, IFacebookFriends>().Receives<SignalHub, IFacebookSdk>();
    c.BindInterfacesAndSelf<FacebookController, IFacebook>()
        .Receives<SignalHub, Model::FacebookId, IFacebookFriends, IFacebookSdk, FacebookSettings>();
}

void DefaultInstaller::DeclareSignals(SignalHub& hub) {
    constexpr auto optional = Subscribers::Optional;
    // Heard from the context object's AppFocusDetection, which only an engine has (ProjectContext).
    hub.Declare<S::AppFocus>(optional);
    hub.Declare<S::SceneTransitioned>(optional);
    // Signals declared without the optional flag take the hub's default rule for subscribers, so
    // adding or removing the flag changes what the hub expects and is not a matter of style.
    hub.Declare<S::TerritoryUpdate>();
    hub.Declare<S::TerritoryTransition>();
    hub.Declare<S::TerritoryInitialization>();
    hub.Declare<S::TerritoryLevelChanged>();
    hub.Declare<S::TerritoryTransitionFinished>(optional);
    hub.Declare<S::SlotMachineStoppedSpinning>(optional);
    hub.Declare<S::TorvaleStarted>(optional);
    hub.Declare<S::TorvaleStopped>(optional);
    hub.Declare<S::TorvaleShareDialogueClosed>(optional);
    hub.Declare<S::TargetChanged>(optional);
    hub.Declare<S::TargetAttacked>(optional);
    hub.Declare<S::ShieldsAmountChanged>();
    hub.Declare<S::MaxShieldsAmountChanged>(optional);
    hub.Declare<S::EnergyAmountChanged>();
    hub.Declare<S::FrenzyAmountChanged>(optional);
    hub.Declare<S::CheckForFrenzyThreshold>(optional);
    hub.Declare<S::RevengeAmountChanged>(optional);
    hub.Declare<S::CoinAmountChanged>(optional);
    hub.Declare<S::BribesExchanged>(optional);
    hub.Declare<S::BetModificatorChanged>(optional);
    hub.Declare<S::BetMaxModificatorChanged>(optional);
    hub.Declare<S::PlayerRewarded>(optional);
    hub.Declare<S::SpinsStolen>(optional);
    hub.Declare<S::Facebook::FacebookInitialized>();
    hub.Declare<S::Facebook::FacebookFriendsUpdate>(optional);
    hub.Declare<S::Facebook::FacebookLogin>(optional);
    hub.Declare<S::Facebook::FacebookProfileSet>(optional);
    hub.Declare<S::PurchaseEvent>(optional);
    hub.Declare<S::PurchasesInitialized>();
    hub.Declare<S::PurchaseInitializeFinished>();
    hub.Declare<S::Ads::AdFinished>(optional);
    hub.Declare<S::Ads::AdReady>(optional);
    hub.Declare<S::ToastEvent>();
    hub.Declare<S::TutorialCompleted>();
    hub.Declare<S::TutorialStarted>();
    hub.Declare<S::TutorialStepSet>();
    hub.Declare<S::AttackToast>();
    hub.Declare<S::ViewTerritoryToast>();
    hub.Declare<S::ViewFriend>();
    hub.Declare<S::PushTokenFetched>();
    hub.Declare<S::PushNotificationsStartInitialize>();
    hub.Declare<S::PushNotificationsEndInitialize>();
    hub.Declare<S::IniviteAcceptedNotification>();
    hub.Declare<S::AppsfylerInviteDeepLinkAccepted>();
    hub.Declare<S::AppsfylerInviteDeepLinkAcceptedFailure>();
    hub.Declare<S::AppsfylerInviteDeepLinkAcceptedSuccess>();
    hub.Declare<S::TorvaleInviteAccepted>();
    hub.Declare<S::NewNotificationAvailable>();
}

void DefaultInstaller::BindModels(Container& c) {
    using namespace Vorn::Model;
    const auto& energy = _energyParameters;
    c.Bind<ICoins, Coins>();
    // Energy receives just the time source, so the table's values are set in this callback. It
    // captures the parameters by reference and may run after this method has returned, so they
    // must still exist when the model is instantiated.
    c.Bind<IEnergy, Energy>().Receives<Controller::ITime>().OnInstantiated([&energy](Energy& model) {
        model.SetDefaultEnergyMaxAmount(energy.NormalEnergyMaxAmount);
        // The interval goes from seconds to whole milliseconds by rounding: 1.5 gives 1500.
        model.SetEnergyRegenerationInterval(
            std::chrono::milliseconds(std::llround(energy.PassiveRegenIntervalInSeconds * 1000.0)));
        model.SetEnergyPerRegeneration(energy.EnergyPerRegeneration);
    });
    c.Bind<IShields, Shields>();
    // Frenzy and Frenzy2 are separate models and not interchangeable here: FrenzyController
    // receives the first, LocalNotifications the second.
    c.BindSelf<Frenzy>();
    c.BindSelf<Frenzy2>();
    c.BindSelf<LoginReward>();
    c.BindSelf<SoundSettings>();
    c.BindSelf<Revenge>();
    c.BindSelf<Tutorial>();
    c.Bind<ICharacters, Characters>();
    // This is the player's own level, which the cost and payout calculators and ShieldController
    // receive. The Attack and Raid scenes bind the same interface to FriendTerritoryLevel in their
    // scene container, so a class bound there sees the target's level instead.
    c.Bind<ITerritoryLevel, TerritoryLevel>();
    c.BindSelf<SceneTransitionStatus>();
    const auto& stealSpins = _stealSpinVariables;
    // As with Energy, the table reaches the model through the callback, so StealSpinController
    // needs the model alone and not the table.
    c.BindSelf<StealSpinModel>().OnInstantiated([&stealSpins](StealSpinModel& model) {
        model.SetCooldownTimeInSeconds(stealSpins.CooldownTimeInSeconds);
        model.SetSpinsPerSteal(stealSpins.SpinsPerSteal);
    });
    c.BindSelf<ViewFriendId>();
    c.BindSelf<FacebookId>();
    c.BindSelf<PushToken>();
    c.BindSelf<InboxMessages>();
    c.BindSelf<AutoSpin>();
    c.Bind<ITargetData, TargetData>();
    c.BindSelf<Payline>();
    c.Bind<IHostilePlayerInteractions, HostilePlayerInteractions>();
    // Bound by its interface, so consumers ask for IBets and not for Bets. BetController receives
    // the same BetFactors table, which keeps the model and its controller on one set of factors.
    c.BindInterfaces<Bets, IBets>().Receives<const Tables::BetFactors>();
    c.BindSelf<PurchaseStatus>();
    c.BindSelf<RewardedAdData>();
}

void DefaultInstaller::BindControllers(Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Model;
    // Game classes that need the time receive ITime, so the clock underneath can be replaced
    // without touching them. LocalNotificationsAndroid is an exception and takes the platform
    // clock directly.
    c.Bind<ITime, TimeController>().Receives<Platform::IClock>();
    c.Bind<ICoinController, CoinController>().Receives<SignalHub, ICoins>();
    c.Bind<Balancing::ICharacterCostCalculator, Balancing::CharacterCostCalculator>()
        .Receives<const Tables::MapCostVariables, const Tables::CharacterCosts, ITerritoryLevel>();
    // ITracking is an ordinary dependency here, so it must have a binding even in a setup where no
    // tracking is wanted.
    c.Bind<ICharacterUpgrade, CharacterUpgrade>()
        .Receives<SignalHub, ILevelController, ICharacters, ICoinController, Balancing::ICharacterCostCalculator,
                  Tracking::ITracking>();
    // Also bound as IPromiseTimer, the interface through which the offline FakeApi gets its timer.
    // Being Eager, it needs the engine's Time to be resolvable as soon as the container builds.
    c.BindInterfacesAndSelf<PromiseTicker, Platform::IPromiseTimer>().Eager().Receives<Platform::Engine::Time>();
    // Scenes are switched only where there is an engine (not for the rules alone).
    if (c.CanResolve<Platform::Engine::SceneManager>())
        c.BindInterfaces<SceneTransitionHandler, ISceneTransitionHandler>()
            .Receives<SignalHub, SceneTransitionStatus, ITargetController, Platform::Engine::SceneManager>();
    // ShieldController, StealSpinController, ResourceHandler and LocalNotifications receive this
    // controller, so giving it a dependency on one of them would close a circle that cannot be
    // constructed.
    c.BindSelf<SpinController>().Eager().Receives<SignalHub, IEnergy, ICoinController, ITime, IBets>();
    c.BindSelf<ShieldController>().Eager().Receives<SignalHub, IShields, const Tables::IShieldBracket, SpinController,
                                                   ITerritoryLevel, IRandom>();
    c.BindSelf<FrenzyController>().Eager().Receives<SignalHub, Frenzy>();
    c.BindSelf<RevengeController>().Eager().Receives<SignalHub, Revenge, IHostilePlayerInteractions, ITime>();
    c.BindSelf<TutorialController>().Eager().Receives<SignalHub, Tutorial, IAppsflyerTracking>();
    // Also answers for ISymbolGenerator, so code that needs generated symbols can depend on that
    // interface and not on this controller.
    c.BindInterfacesAndSelf<PaylineTargetController, ISymbolGenerator>()
        .Eager()
        .Receives<Payline, const Tables::IPaylineCombinationData, const Tables::ISymbolHelper, Balancing::ILootController>();
    c.BindSelf<PaylineRewardController>()
        .Receives<SignalHub, IResourceHandler, ITerritoryLevel, Balancing::ICoinRewardCalc, IBets>();
    c.BindSelf<ToastController>().Eager().InitBy(&ToastController::Init);
    c.BindSelf<StealSpinController>().Eager().Receives<SignalHub, StealSpinModel, SpinController, ITime, IEnergy>();
    // Brings coins, spins, shields and revenges together behind IResourceHandler, so reward givers
    // such as BribeController, TorvaleController and PurchaseController need a single dependency
    // for paying out.
    c.BindInterfacesAndSelf<ResourceHandler, IResourceHandler>()
        .Receives<SignalHub, ICoinController, SpinController, ShieldController, RevengeController>();
    c.BindSelf<LoginRewardController>().Receives<LoginReward>();
    // Eager: the stored switches reach the audio before the first sound.
    c.BindSelf<SoundController>().Receives<SoundSettings, Platform::Audio::IAudio>().Eager();
    c.BindSelf<BetController>().Receives<IBets, SignalHub, IEnergy, const Tables::BetFactors>();
    // IFriendsData and FriendListController come from BackendInstaller, so this controller can be
    // built only once those bindings are in reach as well.
    c.BindInterfaces<TargetController, ITargetController>()
        .Receives<SignalHub, Model::Api::IFriendsData, ITargetData, Backend::TargetMessageController,
                  IRandomTargetProvider, const Tables::TerritoryLevelDB, Backend::FriendListController, TutorialController>();
    c.BindSelf<Backend::TargetMessageController>();
    // The FakeTargets in the list is met by the argument and not by a binding. It is passed by
    // reference through std::cref, so the table must still exist when the provider is built.
    c.Bind<IRandomTargetProvider, RandomTargetProvider>().Receives<const Tables::FakeTargets>().WithArguments(
        std::cref(_randomTargets));
    c.Bind<ILevelController, LevelController>().Receives<SignalHub, ITerritoryLevel, const Tables::TerritoryLevelDB>();
    c.BindInterfacesAndSelf<Balancing::AttackPayoutCalculator, Balancing::IAttackPayoutCalculator>()
        .Receives<ITerritoryLevel, const Tables::AttackPayoutVariables>();
    // Builds on the attack payout: it receives IAttackPayoutCalculator besides the random source,
    // the coins and the target, so a change to the attack calculation can shift raid payouts too.
    c.BindInterfacesAndSelf<Balancing::RaidPayoutCalculator, Balancing::IRaidPayoutCalculator>()
        .Receives<IRandom, ITerritoryLevel, ICoins, Balancing::IAttackPayoutCalculator, const Tables::IRaidPayoutVariables,
                  ITargetData>();
    c.BindSelf<Backend::FacebookIdController>()
        .Eager()
        .Receives<SignalHub, Controller::Api::IApi, Facebook::IFacebook, FacebookId>();
    // Works on the same FacebookId model as FacebookIdController and additionally receives the
    // LoginController that BackendInstaller binds.
    c.BindSelf<Backend::FacebookReloginController>()
        .Eager()
        .Receives<SignalHub, Controller::Api::IApi, Facebook::IFacebook, FacebookId, Backend::LoginController>();
    c.BindSelf<Backend::FriendActionsBridge>().Eager().Receives<SignalHub, Controller::Api::IApi>();
    c.BindSelf<Backend::PushSender>().Eager().Receives<SignalHub, Controller::Api::IApi, Facebook::IFacebook, PushToken>();
    // One controller faces both ways: the game uses it as IAds and the ad service reports to it as
    // IAdsListener. The std::string in the list is the game id given by WithArguments, not
    // something the container looks up.
    c.BindInterfacesAndSelf<RewardedAdsController, IAds, Platform::Services::IAdsListener>()
        .Eager()
        .Receives<SignalHub, ITime, RewardedAdData, Platform::Services::IAdService, std::string>()
        .WithArguments(_serviceSettings.AdsGameId);
    // Names ILocalNotifications, which is bound right after it. The order of the two does not
    // matter, because the interface is looked up when the object is built.
    c.BindSelf<LocalNotifications>()
        .Eager()
        .Receives<SignalHub, Notifications::ILocalNotifications, SpinController, Frenzy2, ITime>();
    c.Bind<Notifications::ILocalNotifications, Notifications::LocalNotificationsAndroid>()
        .Receives<Platform::Services::LocalNotificationService, Platform::IClock>();
}

void DefaultInstaller::BindPurchasing(Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Controller::Purchasing;
    // The key type is deduced from the argument here, which gives PurchaseController the
    // Tables::PurchaseDB it names.
    c.BindInstance(_purchaseDB);
    c.BindInstance(_coinPayoutVariables);
    c.BindInterfacesAndSelf<PayoutCalculator, IPayoutCalculator>().Eager().InitBy(&PayoutCalculator::Init);
    // Complements PurchasesInitialized and PurchaseInitializeFinished, which DeclareSignals
    // declares. Declaring needs the actual hub, so this step cannot run before the hub is bound.
    c.Resolve<SignalHub>().Declare<Signals::PurchaseInitializeStart>();
    // The game buys through IPurchasing and the store reports back through IStoreListener; both
    // keys lead to this controller, so requests and their results meet in one class.
    c.BindInterfacesAndSelf<PurchaseController, IPurchasing, Platform::Services::IStoreListener>()
        .Receives<SignalHub, const Tables::PurchaseDB, IPayoutCalculator, IResourceHandler, Model::PurchaseStatus,
                  IAppsflyerTracking, Platform::Services::IPurchaseStore>();
}

void DefaultInstaller::BindPush(Container& c) {
    using Controller::Notifications::PushNotificationsAndroid;
    // Backend::PushSender receives the same PushToken model, so a token can pass from the plugin's
    // side to the backend's without either class depending on the other.
    c.BindSelf<PushNotificationsAndroid>().Eager().Receives<SignalHub, Model::PushToken, Platform::Services::PushPlugin>();
}

void DefaultInstaller::BindDataAssets(Container& c) {
    // The explicit template argument registers the table under its interface, which is the type
    // PaylineTargetController names. Without it the concrete class would be deduced as the key and
    // the interface would have no binding from this step.
    c.BindInstance<Tables::IPaylineCombinationData>(_paylineCombinationData);
    c.BindInstance<Tables::IShieldBracket>(_brackets);
    c.BindInstance<Tables::ISymbolHelper>(_symbolHelper);
    // Consumers name TerritoryLevelDB and BetFactors directly, so here the deduced type is the
    // right key.
    c.BindInstance(_territoryLevelDB);
    c.BindInstance(_betFactors);
}

void DefaultInstaller::BindSocial(Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Model;
    using View::Appsflyer::AppsflyerConversionDataHandler;
    c.BindSelf<Bribes>();
    c.Bind<IInviteRewards, InviteRewards>();
    c.BindSelf<InviteLink>();
    // Shared with the AppsflyerConversionDataHandler bound at the end of this method. That
    // handler's settings are filled by position, so the two flags there must keep their order.
    c.BindSelf<AppsflyerConversionDataModel>();
    c.BindSelf<Torvale>();
    c.BindInstance(_torvaleRewards);
    // Names Facebook::IFacebook, which is bound only in the next step, BindFacebook. This works as
    // long as nothing bound here is resolved during the installation.
    c.BindInterfacesAndSelf<BribeController, IBribeController>()
        .Receives<SignalHub, Facebook::IFacebook, Bribes, IResourceHandler, ITime, Platform::Services::IFacebookSdk,
                  Facebook::FacebookSettings>();
    c.BindSelf<InviteLinkController>().Receives<InviteLink>();
    // Receives InviteLinkController and not the InviteLink model itself. As this binding is Eager,
    // that controller is built along with it although it is not Eager on its own.
    c.BindSelf<TorvaleController>()
        .Eager()
        .Receives<SignalHub, Facebook::IFacebook, Torvale, const Tables::TorvaleRewards, IResourceHandler,
                  InviteLinkController, Platform::Services::IFacebookSdk, Facebook::FacebookSettings>();
    // Lives as long as the app-wide container, so AppsFlyer (which outlives it) always has a
    // listener that exists; it detaches itself when it goes.
    c.BindSelf<AppsflyerConversionDataHandler>()
        .Receives<SignalHub, Facebook::IFacebook, AppsflyerConversionDataModel, FacebookId,
                  Platform::Services::IAppsflyerSdk, AppsflyerConversionDataHandler::Settings>()
        .WithArguments(AppsflyerConversionDataHandler::Settings{_serviceSettings.AppsflyerDevKey, false, true});
}

}  // namespace Vorn::Installer
