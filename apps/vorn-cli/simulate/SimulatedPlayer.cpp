/*
 * Plays one player by calling the game's own controllers in the order its scenes would.
 * PlaySession is the main path: it moves the clock to the session, handles ads, purchases, revenge
 * and bribes, then alternates spins and upgrades until time or energy runs out, and publishes what
 * friends may see. Coins and energy are mostly booked by comparing the balance before and after an
 * action, so the tally follows what the rules really paid. Hits on friends leave through
 * TakeOutgoing and reach the victim through Receive. The rules' store is a per-thread setting, so
 * the private helpers rely on their caller having called Activate.
 */
#include "vorn-cli/simulate/SimulatedPlayer.h"

#include "controller/AttackController.h"
#include "controller/BribeController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/BetController.h"
#include "controller/IAds.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/IResourceHandler.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/ITargetController.h"
#include "vocabulary/LocalStoreBase.h"
#include "controller/RevengeController.h"
#include "controller/SlotMachineController.h"
#include "controller/SpinController.h"
#include "controller/backend/IInboxMsgController.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "controller/purchasing/IPurchasing.h"
#include "game/ShopFlow.h"
#include "installer/AttackTerritoryInstaller.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "installer/SlotMachineInstaller.h"
#include "model/FriendCharacters.h"
#include "model/IBets.h"
#include "model/ICharacters.h"
#include "model/ICoins.h"
#include "model/IEnergy.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/IShields.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "model/api/FriendData.h"
#include "platform/di/Container.h"
#include "platform/services/Decimal.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/push/PushPlugin.h"
#include "platform/signals/SignalHub.h"
#include "signals/ExecuteAction.h"
#include "signals/TargetAttacked.h"
#include "signals/ads/AdFinished.h"
#include "tables/PurchaseDB.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Cli::Simulate {

namespace {

using Model::GameResources;
using Platform::DI::Container;
using Platform::Signals::SignalHub;

constexpr int64_t MillisecondsPerDay = 86'400'000;
// Frames that let the stand-in services answer (an ad: ready, started, finished; a purchase:
// processed), each answering in a later frame.
constexpr int ServiceFrames = 6;
constexpr int32_t Positions = 5;
// An undamaged character at this level has nothing left to buy.
constexpr int32_t HighestCharacterLevel = 5;

// Turns a price text into cents: mantissa 499 with scale 2 becomes 4.99, then 499. Binary
// fractions can land just beside the whole number, hence the rounding instead of a cut. A text
// that doesn't parse counts as 0.
int64_t Cents(const std::string& price) {
    const auto decimal = Platform::Services::Decimal::Parse(price);
    if (!decimal) return 0;
    double value = static_cast<double>(decimal->Mantissa());
    for (int i = 0; i < decimal->Scale(); ++i) value /= 10.0;
    return std::llround(value * 100.0);
}

}  // namespace

uint64_t SimRandom::Next() {
    // splitmix64: small, fast and the same everywhere.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    // Both multipliers are odd and each step can be reversed, so two different states never give
    // the same output. The unsigned products wrap by definition.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Scene switches end at once: the simulator plays the scene an attack or raid asks for itself.
class SimulatedPlayer::SceneSwitch final : public Controller::ISceneTransitionHandler {
public:
    bool IsInTransition() const override { return false; }
    // Only notes the scene and reports success. Spin clears the note before it fires a combination
    // and looks at it afterwards.
    bool SwitchToScene(Controller::Scenes scene, bool, bool) override {
        requested = scene;
        return true;
    }
    std::optional<Controller::Scenes> requested;
};

// The game's generators get `seed` itself and the simulator's own get it xor a constant, so the
// two start from different numbers, yet one seed repeats the whole player.
SimulatedPlayer::SimulatedPlayer(const Installer::GameAssets& assets, const Persona& persona, uint64_t seed,
                                 std::string id, int64_t startMilliseconds, Platform::Services::MemorySocialGraph* graph)
    : _id(std::move(id)),
      _persona(persona),
      _random(seed ^ 0x5DEECE66Dull),
      _start(startMilliseconds),
      _clock(startMilliseconds),
      _switch(std::make_unique<SceneSwitch>()),
      _assets(assets) {
    // The store has to be in place before the context is built, so that rules which read it during
    // setup find this player's data.
    Activate();
    if (graph) {
        _facebookSdk = std::make_unique<Platform::Services::FacebookSdk>(*graph, &_store);
        _notifications = std::make_unique<Platform::Services::LocalNotificationService>();
        _push = std::make_unique<Platform::Services::PushPlugin>();
        _devices = std::make_unique<Platform::Services::DeviceServices>(
            Platform::Services::DeviceServices{*_facebookSdk, *_notifications, *_push, graph});
    }
    _context = std::make_unique<Installer::ProjectContext>(
        Installer::PlatformServices{_clock, _store, Platform::RandomSeed{seed}, nullptr, nullptr, nullptr,
                                     _devices.get(), /*OfflineBackend=*/true},
        assets);
    auto& app = _context->Container();
    // A child of the app's container: the slot machine's bindings stay in here, while the models
    // come from the app.
    _scene = std::make_unique<Container>(&app);
    _scene->BindInstance<Controller::ISceneTransitionHandler>(*_switch);
    Installer::SlotMachineInstaller(assets).InstallBindings(*_scene);
    _scene->Build();
    app.Resolve<Controller::BetController>();  // the bet view asks for it in the Game scene
    auto& hub = app.Resolve<SignalHub>();
    _onAttacked = hub.Subscribe<Signals::TargetAttacked>([this](const Signals::TargetAttacked& s) {
        if (s.facebookId != _attackedFriend) return;
        _outgoing.push_back({_id, s.facebookId, Model::AttackEvent{s.characterIndex, s.payout, s.mode, s.isShielded},
                             _clock.NowMilliseconds()});
    });
    // The shop's flow pays a watched ad in energy; the simulator has no shop scene and pays alike.
    _onAd = hub.Subscribe<Signals::Ads::AdFinished>([this](const Signals::Ads::AdFinished& s) {
        // An empty value means no ad was finished; otherwise it says whether it was the first one,
        // which decides the energy WatchAd pays.
        if (s.Success) _adFinishedFirst = s.IsFirstAd;
    });
    Frames(ServiceFrames);  // the stand-in services start (the ad service fills its first ad)
    if (_facebookSdk) {
        // The player logs in to Facebook as the game's button does.
        _facebookSdk->Outcomes().LoginUserId = _id;
        app.Resolve<Controller::Facebook::IFacebook>().Login();
        Frames(ServiceFrames);
    }
    // Friends may look at this player before its first session, so the view needs the starting
    // state.
    Publish();
}

// Takes things down in reverse order of dependence: first the subscriptions, whose callbacks hold
// `this`, then the scene below the app's container, then the context, then the devices it was
// given. The thread's setting is cleared last, because it points at `_store`, which is destroyed
// right after this body.
SimulatedPlayer::~SimulatedPlayer() {
    Activate();
    _onAttacked = {};
    _onAd = {};
    _scene.reset();
    _context.reset();
    _devices.reset();
    Controller::LocalStoreBase::SetStore(nullptr);
}

Platform::DI::Container& SimulatedPlayer::App() { return _context->Container(); }

// Players that share a thread take turns with this setting, so it is checked at every entry point
// and changed only if another store is in place.
void SimulatedPlayer::Activate() {
    if (Controller::LocalStoreBase::Store() != &_store) Controller::LocalStoreBase::SetStore(&_store);
}

// Runs the context's per-frame work. The clock is not advanced here; callers do that themselves.
void SimulatedPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) _context->Tick();
}

int64_t SimulatedPlayer::CoinsNow() { return App().Resolve<Model::ICoins>().Amount(); }

// Callers pass plain balance differences. Zero or a loss is dropped, so an income counter can't
// shrink.
void SimulatedPlayer::AddCoinsIn(CoinSource source, int64_t amount) {
    if (amount <= 0) return;
    _day.CoinsIn[static_cast<int>(source)] += amount;
}

// Books the coins of the combination itself first and plays an attack or raid after that, so its
// winnings get their own source and aren't counted twice. The clock moves on only once everything
// is done, so all hits of the spin carry the time at which it began.
bool SimulatedPlayer::Spin(const FriendChooser& chooseFriend) {
    Activate();
    auto& app = App();
    auto& spins = app.Resolve<Controller::SpinController>();
    if (!spins.CanSpin()) return false;
    // Checked before each spin, since the bet in force may have changed since the last one.
    if (_persona.Bet == Persona::BetChoice::Lowest && app.Resolve<Model::IBets>().CurrentModificator() != 1)
        app.Resolve<Controller::BetController>().SetBetModificator(1, 0);
    const int64_t before = CoinsNow();
    const auto combination = _scene->Resolve<Controller::SlotMachineController>().GetNextCombination();
    spins.StartedSpin();
    // Clears any scene asked for earlier, so that what is found after Fire belongs to this
    // combination.
    _switch->requested.reset();
    // The balance and the requested scene are read straight after this call, so only what the
    // handlers do during it is counted.
    _scene->Resolve<SignalHub>().Fire(Signals::ExecuteAction(combination.TargetCombo));
    // The category serves as an array index below, so it is forced into the range of the counters.
    const int category = std::clamp(static_cast<int>(combination.TargetCombo.Category), 0, ComboCategoryCount - 1);
    ++_day.Spins;
    ++_day.SpinsByCategory[category];
    const int64_t won = CoinsNow() - before;
    AddCoinsIn(CoinSource::Wins, won);
    // Holds just the direct win; PlayAttackOrRaid adds its own later. A raid spin that pays 0 at
    // once and 3'000 in the raid adds 3'000 to its category, but to the source Raids, not Wins.
    _day.SpinCoinsByCategory[category] += std::max<int64_t>(won, 0);
    if (_switch->requested == Controller::Scenes::Attack || _switch->requested == Controller::Scenes::Raid)
        PlayAttackOrRaid(_switch->requested == Controller::Scenes::Raid, chooseFriend, category);
    _switch->requested.reset();
    _clock.AdvanceSeconds(_persona.SecondsPerSpin);
    spins.Tick();  // the regeneration a frame of this moment would give
    return true;
}

// Plays one attack or raid from choosing the target to AttackDone. Without a friend the target
// data stays as the game left it, which is the generated opponent. The winnings are the change in
// balance across the whole scene.
void SimulatedPlayer::PlayAttackOrRaid(bool raid, const FriendChooser& chooseFriend, int comboCategory) {
    auto& app = App();
    auto& target = app.Resolve<Model::ITargetData>();
    _attackedFriend.clear();
    if (const PublicState* victim = chooseFriend ? chooseFriend() : nullptr) {
        // As the target controller copies a fetched friend into the target.
        target.SetId(victim->Id);
        target.SetIsNPC(false);
        target.SetName(victim->Id);
        target.SetCoins(victim->Coins);
        target.SetLevel(victim->Level);
        target.SetShields(victim->Shields);
        target.SetStars(victim->Stars);
        target.SetCharacters(std::make_shared<Model::FriendCharacters>(victim->Characters));
        _attackedFriend = victim->Id;
        ++_day.FriendAttacks;
    }
    const int64_t before = CoinsNow();
    {
        // Scene container and hub live only in this block. The container is declared later and so
        // goes first, while the hub bound into it still exists.
        SignalHub hub(app.Resolve<SignalHub>());
        Container scene(&app);
        scene.BindInstance(hub);
        scene.BindInstance<Controller::ISceneTransitionHandler>(*_switch);
        Installer::AttackTerritoryInstaller(raid ? Model::InteractionMode::Raid : Model::InteractionMode::Attack)
            .InstallBindings(scene);
        scene.Build();
        auto& attack = scene.Resolve<Controller::AttackController>();
        if (raid) {
            // The crosshairs of a raid: each tap opens one of the slots left.
            auto& raids = app.Resolve<Controller::Balancing::IRaidPayoutCalculator>();
            // The payout is asked for again at each shot, because what MaxRaidPayout allows may
            // depend on the shots before.
            for (int32_t shot = 0; shot < Controller::AttackController::RaidShots; ++shot)
                attack.DidAttack(static_cast<int32_t>(_random.Below(Positions)), raids.GetPayout(attack.MaxRaidPayout()),
                                 false);
        } else {
            // The crosshairs of an attack: a shield blocks the shot while the target has one.
            const bool shielded = target.Shields() > 0;
            // Payout and hit get the same `shielded` value, so a blocked shot is also paid as a
            // blocked one.
            const auto payout = app.Resolve<Controller::Balancing::IAttackPayoutCalculator>().GetPayout(shielded);
            attack.DidAttack(static_cast<int32_t>(_random.Below(Positions)), payout, shielded);
        }
        attack.AttackDone();
    }
    // From here on the subscription must not take a later signal for a hit on this friend.
    _attackedFriend.clear();
    const int64_t won = CoinsNow() - before;
    AddCoinsIn(raid ? CoinSource::Raids : CoinSource::Attacks, won);
    // A revenge passes -1: it counts among the attacks and their coins, but belongs to no spin
    // category.
    if (comboCategory >= 0) _day.SpinCoinsByCategory[comboCategory] += std::max<int64_t>(won, 0);
    ++(raid ? _day.Raids : _day.Attacks);
}

// Repeats one purchase at a time and looks at all positions afresh after each, since a purchase
// changes prices, states and the balance.
void SimulatedPlayer::UpgradeWhatCoinsAllow() {
    Activate();
    auto& upgrades = App().Resolve<Controller::ICharacterUpgrade>();
    for (;;) {
        // Tested before anything is bought, so a territory finished by the last purchase is closed
        // even when no coins are left.
        if (upgrades.IsCurrentLevelComplete()) {
            upgrades.NextLevel();
            // Fractional days: a territory finished 36 hours after the start is noted as 1.5.
            _completionDays.push_back(static_cast<double>(_clock.NowMilliseconds() - _start) / MillisecondsPerDay);
            continue;
        }
        // Heals first (a damaged character blocks the territory), then the cheapest step.
        int32_t chosen = -1;
        bool heal = false;
        int32_t price = std::numeric_limits<int32_t>::max();
        for (int32_t p = 0; p < Positions; ++p) {
            const auto state = upgrades.GetState(p);
            if (!state.Damaged && state.Level >= HighestCharacterLevel) continue;
            const auto info = upgrades.GetUpgradeInfo(p);
            // A heal beats any upgrade, and within the same kind the lower price wins. With an
            // upgrade at 100, a heal at 500 and a heal at 400 in this order, each replaces the one
            // before; an upgrade at 50 after them changes nothing. Equal prices keep the lower
            // position.
            const bool better = (state.Damaged && !heal) || (state.Damaged == heal && info.NextPrice < price);
            if (better) {
                chosen = p;
                heal = state.Damaged;
                price = info.NextPrice;
            }
        }
        // If the chosen step is too dear, nothing else is tried: an unaffordable heal therefore
        // holds back cheaper upgrades until the coins are there.
        if (chosen < 0 || !upgrades.GetUpgradeInfo(chosen).CanAfford) return;
        const int64_t before = CoinsNow();
        upgrades.UpgradeOrHeal(chosen);
        const int64_t paid = before - CoinsNow();
        if (paid <= 0) return;  // refused: nothing more to do now
        _day.CoinsOut[static_cast<int>(heal ? CoinSink::Heals : CoinSink::Upgrades)] += paid;
    }
}

void SimulatedPlayer::WatchAd() {
    auto& ads = App().Resolve<Controller::IAds>();
    if (!ads.AdAvailable()) return;
    // Forgets the previous ad, so that only one finished during the frames below is paid.
    _adFinishedFirst.reset();
    ads.ShowAd();
    Frames(ServiceFrames);
    if (!_adFinishedFirst) return;
    const int32_t energy = *_adFinishedFirst ? Content::ShopFlow::FirstAdEnergy : Content::ShopFlow::AdEnergy;
    App().Resolve<Controller::IResourceHandler>().GainResource(GameResources::Energy, energy);
    ++_day.Ads;
    _day.EnergyFromAds += energy;
}

// Success is judged by what arrives: if neither coins nor energy have grown after the frames, no
// purchase and no revenue are booked.
void SimulatedPlayer::Buy(const std::string& package) {
    auto& app = App();
    auto& purchasing = app.Resolve<Controller::Purchasing::IPurchasing>();
    if (!purchasing.IsAvailable()) Frames(ServiceFrames);
    const auto& db = app.Resolve<const Tables::PurchaseDB>();
    const auto id = std::find_if(db.TitleAndID.begin(), db.TitleAndID.end(), [&](const auto& e) { return e.first == package; });
    if (id == db.TitleAndID.end()) return;
    const int64_t coins = CoinsNow();
    const int32_t energy = Energy();
    purchasing.StartPurchase(package);
    Frames(ServiceFrames);
    const int64_t gotCoins = CoinsNow() - coins;
    const int32_t gotEnergy = Energy() - energy;
    if (gotCoins <= 0 && gotEnergy <= 0) return;
    AddCoinsIn(CoinSource::Purchases, gotCoins);
    _day.EnergyFromPurchases += std::max(gotEnergy, 0);
    ++_day.Purchases;
    // The persona names a package by its title, but the catalogue lists prices by product id,
    // which is the second half of the table entry.
    for (const auto& listing : _assets.StoreCatalogue.Listings)
        if (listing.ProductId == id->second) _day.PurchaseCents += Cents(listing.Price);
}

void SimulatedPlayer::TakeRevenge(const FriendLookup& findFriend) {
    Activate();
    auto& app = App();
    auto& revenge = app.Resolve<Controller::RevengeController>();
    // A copy: each revenge closes its record.
    const auto records = app.Resolve<Model::IHostilePlayerInteractions>().Revenges();
    for (const auto& record : records) {
        // The tokens are read again for each record, since every revenge taken uses one up.
        if (!record.CanTakeRevenge || revenge.Amount() <= 0) continue;
        const PublicState* attacker = findFriend ? findFriend(record.FriendID) : nullptr;
        // An attacker the lookup doesn't know costs no token, and the record stays open.
        if (!attacker) continue;
        // As the revenge menu does: the attacker becomes the target, an attack opens, a token goes.
        PlayAttackOrRaid(false, [attacker] { return attacker; }, -1);
        revenge.DidRevenge(record.FriendID);
        ++_day.Revenges;
    }
}

void SimulatedPlayer::SendBribes(const std::vector<std::string>& friendIds) {
    Activate();
    if (_persona.Bribes == Persona::BribeChoice::None || friendIds.empty()) return;
    const bool coins = _persona.Bribes == Persona::BribeChoice::Coin;
    const Model::ResourcePayout payout{coins ? GameResources::Coin : GameResources::Energy,
                                       coins ? Controller::BribeController::BRIBE_COIN_REWARD
                                             : Controller::BribeController::BRIBE_ENERGY_REWARD};
    App().Resolve<Controller::BribeController>().ShareBribePost(friendIds, payout);
    Frames(ServiceFrames);  // the app-request dialog answers
    // Counts recipients, not posts: one post to three friends adds 3.
    _day.BribesSent += static_cast<int32_t>(friendIds.size());
}

void SimulatedPlayer::CollectBribes() {
    Activate();
    auto& bribes = App().Resolve<Controller::BribeController>();
    bool fetched = false;
    bribes.FetchIncomingBribes([&fetched] { fetched = true; });
    // Waits frame by frame and stops as soon as the answer is in, after at most ServiceFrames
    // frames.
    for (int i = 0; i < ServiceFrames && !fetched; ++i) Frames(1);
    if (!fetched) return;
    for (auto resource : {GameResources::Coin, GameResources::Energy}) {
        for (const auto& line : bribes.WaitingBribes(resource)) {
            // Measured anew for each line, so coins and energy are booked from what that one bribe
            // brought.
            const int64_t coins = CoinsNow();
            const int32_t energy = Energy();
            bribes.CollectBribesFromFriend(line);
            AddCoinsIn(CoinSource::Bribes, CoinsNow() - coins);
            _day.EnergyFromBribes += std::max(Energy() - energy, 0);
            ++_day.BribesCollected;
        }
    }
    Frames(ServiceFrames);  // the collected requests are deleted
}

void SimulatedPlayer::PlaySession(int64_t startMilliseconds, int32_t day, bool firstOfDay,
                                  const FriendChooser& chooseFriend, const FriendLookup& findFriend) {
    Activate();
    // The clock never goes back. If the last session ran past the planned start of this one, play
    // simply goes on from where it ended.
    _clock.Set(std::max(startMilliseconds, _clock.NowMilliseconds()));
    Frames(1);  // the first frame of the session: services, regeneration
    auto& spins = App().Resolve<Controller::SpinController>();
    for (int32_t i = 0; i < _persona.AdsPerSession; ++i) WatchAd();
    // Limited to the first session, or a day with several sessions would buy the same package
    // again in each.
    if (firstOfDay)
        for (const auto& purchase : _persona.Purchases)
            if (purchase.Day == day) Buy(purchase.Package);
    if (_persona.TakesRevenge) TakeRevenge(findFriend);
    if (_persona.Bribes != Persona::BribeChoice::None && _facebookSdk) {
        CollectBribes();
        if (firstOfDay) SendBribes(_friendIds);
    }
    // Taken after the ads, purchases, revenge and bribes, so the spins get the full session. 2.5
    // minutes become 150'000 ms.
    const int64_t end = _clock.NowMilliseconds() + std::llround(_persona.SessionMinutes * 60'000.0);
    const bool atOnce = _persona.Upgrades == Persona::UpgradeChoice::AtOnce;
    if (atOnce) UpgradeWhatCoinsAllow();
    // Only the start of a spin is checked against the end, so the last one may run a little past
    // it.
    while (_clock.NowMilliseconds() < end) {
        if (Spin(chooseFriend)) {
            if (atOnce) UpgradeWhatCoinsAllow();
            continue;
        }
        if (!_persona.WaitsForEnergy) break;
        // The game stays open: the next regeneration comes when its interval has passed.
        const auto wait = std::max<int64_t>(spins.TimeUntilPassiveRegen().count(), 1);
        // A wait that would outlast the session ends it now, with the clock left where it is. The
        // wait is at least 1 ms, so the loop always makes progress.
        if (_clock.NowMilliseconds() + wait > end) break;
        _clock.AdvanceMilliseconds(wait);
        // Turns the time just passed into energy before the next attempt to spin.
        spins.Tick();
    }
    // For a persona that upgrades, but not at once, this is the session's only shopping; for the
    // others it picks up what is still affordable.
    if (_persona.Upgrades != Persona::UpgradeChoice::Never) UpgradeWhatCoinsAllow();
    Publish();
}

// Hands the hit to the victim's own inbox and lets it work through its messages, so the game's
// rules decide the damage. The loss is then read from the balance. A hit that takes no coins still
// counts as suffered.
void SimulatedPlayer::Receive(const FriendHit& hit, const std::string& senderName) {
    Activate();
    const int64_t before = CoinsNow();
    Model::Api::FriendData sender;
    sender.FacebookData.id = hit.From;
    sender.FacebookData.name = senderName;
    auto& inbox = _scene->Resolve<Controller::Backend::IInboxMsgController>();
    // The hit carries milliseconds and the inbox is given whole seconds: 90'500 becomes 90.
    inbox.OnAttack(hit.Event, sender, hit.TimeMilliseconds / 1000);
    while (!inbox.IsEmpty()) inbox.TriggerNext();  // the toasts the player sees on return
    const int64_t lost = before - CoinsNow();
    if (lost > 0) _day.CoinsOut[static_cast<int>(CoinSink::RaidedByFriends)] += lost;
    ++_day.AttacksSuffered;
}

// Leaves the list empty, so each hit is handed over once.
std::vector<FriendHit> SimulatedPlayer::TakeOutgoing() { return std::exchange(_outgoing, {}); }

// Copies the models into a snapshot. Friends therefore see the player as of the last call, not
// changes made since.
void SimulatedPlayer::Publish() {
    Activate();
    auto& app = App();
    _public.Id = _id;
    _public.Coins = CoinsNow();
    _public.Level = Level();
    _public.Shields = app.Resolve<Model::IShields>().Amount();
    _public.Stars = Stars();
    const auto& characters = app.Resolve<Model::ICharacters>();
    for (int32_t p = 0; p < Positions; ++p) _public.Characters[static_cast<size_t>(p)] = characters.GetState(p);
}

void SimulatedPlayer::SetEnergyAndBet(int32_t energy, int32_t bet) {
    Activate();
    auto& app = App();
    app.Resolve<Controller::SpinController>().SetEnergy(energy);
    app.Resolve<Controller::BetController>().SetBetModificator(bet, 0);
    // This is the player's own copy of the persona. With Lowest still set, the next Spin would put
    // the bet back to 1.
    _persona.Bet = Persona::BetChoice::Highest;  // keep the bet as set
}

void SimulatedPlayer::SetLevel(int32_t level) {
    Activate();
    App().Resolve<Model::ITerritoryLevel>().SetLevel(level);
}

int64_t SimulatedPlayer::Coins() {
    Activate();
    return CoinsNow();
}
int32_t SimulatedPlayer::Energy() {
    Activate();
    return App().Resolve<Model::IEnergy>().CurrentEnergy();
}
int32_t SimulatedPlayer::Level() {
    Activate();
    return App().Resolve<Model::ITerritoryLevel>().Level();
}
int32_t SimulatedPlayer::Stars() {
    Activate();
    return App().Resolve<Controller::ICharacterUpgrade>().GetUpgradeCount();
}

// Adds the day to the total before clearing it, so Total() doesn't include the day still being
// counted.
PlayerTally SimulatedPlayer::TakeDay() {
    _total.Add(_day);
    return std::exchange(_day, PlayerTally{});
}

}  // namespace Vorn::Cli::Simulate
