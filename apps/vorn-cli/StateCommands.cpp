/*
 * Reports the player's progress and the raw preference store without running a frame, so both
 * answers show the game as the last command left it. The state is gathered from app-wide models
 * and controllers, while scene, stage and reels come from what is loaded at the moment.
 */
#include "vorn-cli/Handlers.h"

#include "common/StoreDump.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/RevengeController.h"
#include "controller/TutorialController.h"
#include "model/Frenzy.h"
#include "model/IBets.h"
#include "model/ICharacters.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "model/Payline.h"
#include "platform/di/Container.h"
#include "platform/store/IPreferenceStore.h"
#include "tables/IShieldBracket.h"
#include "vorn-cli/GameViews.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

namespace Vorn::Cli {

Answer HandleState(Session& session, Request&) {
    // Always the player's own state: the territory scenes bind the territory interfaces again to
    // the shown player, the app-wide container keeps the player's.
    auto& app = session.App();
    // These references serve only within this call; nothing here changes the game, so the values
    // all belong to the same frame.
    const auto& coins = app.Resolve<Controller::ICoinController>();
    const auto& energy = app.Resolve<Model::IEnergy>();
    const auto& shields = app.Resolve<Model::IShields>();
    const auto& bets = app.Resolve<Model::IBets>();
    const auto& characters = app.Resolve<Model::ICharacters>();
    const auto& target = app.Resolve<Model::ITargetData>();

    Answer answer = Ok();
    answer["coins"] = coins.Amount();
    answer["coinsLastChangeAmount"] = coins.LastChangeAmount();
    answer["energy"] = energy.CurrentEnergy();
    answer["maxEnergy"] = energy.DefaultEnergyMaxAmount();
    answer["bonusEnergy"] = energy.BonusEnergy();
    answer["shields"] = shields.Amount();
    // The maximum is set when a territory is shown; it is always the bracket of the player's level.
    answer["maxShields"] = app.Resolve<const Tables::IShieldBracket>().GetBracket(app.Resolve<Model::ITerritoryLevel>().Level()).ShieldCount;
    answer["revenge"] = app.Resolve<Controller::RevengeController>().Amount();
    answer["bet"] = bets.CurrentModificator();
    answer["betIndex"] = bets.ModificatorBracketIndex();
    answer["maxBet"] = bets.MaxModificator();
    answer["maxBetIndex"] = bets.MaxModificatorBracketIndex();
    answer["level"] = app.Resolve<Model::ITerritoryLevel>().Level();
    auto list = nlohmann::ordered_json::array();
    // The array has five entries, and the position in it is the index passed to GetState.
    for (int32_t i = 0; i < 5; ++i) list.push_back(characters.GetState(i));
    answer["characters"] = std::move(list);
    answer["stars"] = app.Resolve<Controller::ICharacterUpgrade>().GetUpgradeCount();
    answer["tutorialStep"] = app.Resolve<Controller::TutorialController>().Step();
    answer["frenzy"] = app.Resolve<Model::Frenzy>().Amount();
    // Written just as the model gives it, while the spin command passes the same value through
    // CombinationJson, so a reader should not expect the two fields to look alike.
    answer["lastCombination"] = app.Resolve<Model::Payline>().LastCombination();
    answer["scene"] = session.SceneName();
    answer["stage"] = GameViews::StageName(session);
    answer["reels"] = GameViews::ReelSymbols(session);
    // This is the target held by the app-wide container, so it can be read in any scene.
    answer["target"] = {{"Id", target.Id()},         {"IsNPC", target.IsNPC()},   {"Name", target.Name()},
                        {"Coins", target.Coins()},   {"Level", target.Level()},   {"Shields", target.Shields()},
                        {"Stars", target.Stars()}};
    return answer;
}

// Shows what has been written to the store so far; no frame is run first to let the game write
// more.
Answer HandleStore(Session& session, Request&) {
    Answer answer = Ok();
    answer["store"] = Apps::StoreDump(session.Store());
    return answer;
}

}  // namespace Vorn::Cli
