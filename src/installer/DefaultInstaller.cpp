#include "installer/DefaultInstaller.h"

#include "controller/CoinController.h"
#include "controller/IRandom.h"
#include "controller/ResourceHandler.h"
#include "controller/RevengeController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "controller/TimeController.h"
#include "installer/GameAssets.h"
#include "model/Bets.h"
#include "model/Coins.h"
#include "model/Energy.h"
#include "model/ITerritoryLevel.h"
#include "model/Revenge.h"
#include "model/Shields.h"
#include "platform/IClock.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalHub.h"
#include "signals/AllSignals.h"
#include "tables/EnergyParameters.h"
#include "tables/ShieldBrackets.h"

#include <chrono>
#include <cmath>

namespace Vorn::Installer {

using Platform::DI::Container;
using Platform::Signals::SignalHub;
using Platform::Signals::Subscribers;
namespace S = Vorn::Signals;

DefaultInstaller::DefaultInstaller(const GameAssets& assets)
    : _energyParameters(assets.EnergyParameters), _brackets(assets.ShieldBrackets) {}

void DefaultInstaller::InstallBindings(Container& container) {
    container.BindSelf<SignalHub>();
    DeclareSignals(container.Resolve<SignalHub>());
    BindModels(container);
    BindControllers(container);
    BindPurchasing(container);
    BindPush(container);
    BindDataAssets(container);
}

void DefaultInstaller::DeclareSignals(SignalHub& hub) {
    constexpr auto optional = Subscribers::Optional;
    hub.Declare<S::SceneTransitioned>(optional);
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
    c.Bind<IEnergy, Energy>().Receives<Controller::ITime>().OnInstantiated([&energy](Energy& model) {
        model.SetDefaultEnergyMaxAmount(energy.NormalEnergyMaxAmount);
        model.SetEnergyRegenerationInterval(
            std::chrono::milliseconds(std::llround(energy.PassiveRegenIntervalInSeconds * 1000.0)));
        model.SetEnergyPerRegeneration(energy.EnergyPerRegeneration);
    });
    c.Bind<IShields, Shields>();
    c.BindSelf<Revenge>();
    c.BindInterfaces<Bets, IBets>();
}

void DefaultInstaller::BindControllers(Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Model;
    c.Bind<ITime, TimeController>().Receives<Platform::IClock>();
    c.Bind<ICoinController, CoinController>().Receives<SignalHub, ICoins>();
    c.BindSelf<SpinController>().Eager().Receives<SignalHub, IEnergy, ICoinController, ITime, IBets>();
    c.BindSelf<ShieldController>().Eager().Receives<SignalHub, IShields, Tables::IShieldBracket, SpinController,
                                                   ITerritoryLevel, IRandom>();
    c.BindSelf<RevengeController>().Eager().Receives<SignalHub, Revenge, ITime>();
    c.BindInterfacesAndSelf<ResourceHandler, IResourceHandler>()
        .Receives<SignalHub, ICoinController, SpinController, ShieldController, RevengeController>();
}

void DefaultInstaller::BindPurchasing(Container&) {}

void DefaultInstaller::BindPush(Container&) {}

void DefaultInstaller::BindDataAssets(Container& c) {
    c.BindInstance<Tables::IShieldBracket>(_brackets);
}

}  // namespace Vorn::Installer
