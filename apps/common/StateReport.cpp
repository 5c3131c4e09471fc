/*
 * Collects the player's resource amounts from the models, controllers and tables of a container
 * into one JSON object. The container passed in must be able to resolve each of the types asked
 * for here.
 */
#include "common/StateReport.h"

#include "controller/ICoinController.h"
#include "controller/RevengeController.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/ITerritoryLevel.h"
#include "platform/di/Container.h"
#include "tables/IShieldBracket.h"

namespace Vorn::Apps {

nlohmann::ordered_json ResourceState(Platform::DI::Container& c) {
    auto& energy = c.Resolve<Model::IEnergy>();
    auto& shields = c.Resolve<Model::IShields>();
    // The shield maximum is set when a territory is shown; outside a scene it is the level's bracket.
    const int32_t maxShields = c.Resolve<const Tables::IShieldBracket>().GetBracket(c.Resolve<Model::ITerritoryLevel>().Level()).ShieldCount;
    // An ordered_json keeps its keys in the order of insertion, so the order of the assignments
    // below is the order in the report.
    nlohmann::ordered_json state;
    state["coins"] = c.Resolve<Controller::ICoinController>().Amount();
    state["energy"] = energy.CurrentEnergy();
    state["maxEnergy"] = energy.DefaultEnergyMaxAmount();
    state["bonusEnergy"] = energy.BonusEnergy();
    state["shields"] = shields.Amount();
    state["maxShields"] = maxShields;
    state["revenge"] = c.Resolve<Controller::RevengeController>().Amount();
    return state;
}

}  // namespace Vorn::Apps
