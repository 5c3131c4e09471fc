/*
 * Translates a resource kind and an amount into a call on the controller that owns that resource.
 * Gaining, losing and setting each have their own switch, and nothing is stored here. Limits,
 * overflow and change signals are left to the controllers, so a shield payout above the maximum,
 * for example, becomes energy inside ShieldController.
 */
#include "controller/ResourceHandler.h"

#include "controller/ICoinController.h"
#include "controller/RevengeController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"

namespace Vorn::Controller {

using Model::GameResources;

void ResourceHandler::GainResource(GameResources resource, int32_t amount) {
    switch (resource) {
        case GameResources::Coin: _coins.Gain(amount); return;
        case GameResources::Shield: _shields.Gain(amount); return;
        case GameResources::Energy: _spins.Gain(amount); return;
        case GameResources::Revenge: _revenge.Gain(amount); return;
        case GameResources::None: break;
    }
    // Reached by None and also by a value outside the enumeration, which matches no case.
    Platform::Log::Warning("Could not payout {0} {1}!", amount, Json::EnumName(resource));
}

// Goes through the overload above, so both forms share the same routing and warning.
void ResourceHandler::GainResource(const Model::ResourcePayout& payout) { GainResource(payout.Resource, payout.Payout); }

// Unlike a gain, losing None does nothing and logs nothing.
void ResourceHandler::LooseResource(GameResources resource, int32_t amount) {
    switch (resource) {
        case GameResources::Coin: _coins.Pay(amount); return;  // an unaffordable amount changes nothing
        case GameResources::Shield: _shields.LooseShield(amount); return;
        case GameResources::Energy: _spins.LooseEnergy(amount); return;
        case GameResources::Revenge: _revenge.Loose(amount); return;
        case GameResources::None: return;
    }
}

// Replaces the amount instead of adding to it; None is ignored silently here too.
void ResourceHandler::SetResource(GameResources resource, int32_t amount) {
    switch (resource) {
        case GameResources::Coin: _coins.SetCoins(amount); return;
        case GameResources::Shield: _shields.SetShields(amount); return;
        case GameResources::Energy: _spins.SetEnergy(amount); return;
        case GameResources::Revenge: _revenge.SetRevenge(amount); return;
        case GameResources::None: return;
    }
}

}  // namespace Vorn::Controller
