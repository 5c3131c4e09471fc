/*
 * Carries out the effects of a combination each time an ExecuteAction signal arrives, all within
 * one store transaction. The order is frenzy gain, reward, scene switch, threshold check, and the
 * last step depends on whether a scene switch is under way by then.
 */
#include "controller/PaylineCombinationActionController.h"

#include "controller/FrenzyController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/PaylineRewardController.h"
#include "platform/signals/SignalHub.h"
#include "signals/CheckForFrenzyThreshold.h"
#include "signals/ExecuteAction.h"
#include "vocabulary/LocalStoreBase.h"

namespace Vorn::Controller {

using Tables::ComboCategories;
using Tables::ComboValues;

// The subscription is the last member, so the references its handler uses are set before it
// exists, and it is destroyed before them.
PaylineCombinationActionController::PaylineCombinationActionController(
    Platform::Signals::SignalHub& signalBus, ISceneTransitionHandler& sceneTransitionHandler,
    FrenzyController& frenzyController, PaylineRewardController& paylineRewardController)
    : _signalBus(signalBus),
      _sceneTransitionHandler(sceneTransitionHandler),
      _frenzyController(frenzyController),
      _paylineRewardController(paylineRewardController),
      _onExecuteAction(signalBus.Subscribe<Signals::ExecuteAction>(
          [this](const Signals::ExecuteAction& action) { ExecuteCombinationAction(action); })) {}

void PaylineCombinationActionController::ExecuteCombinationAction(const Signals::ExecuteAction& action) {
    const TargetCombo& combo = action.Combo;
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    if (_frenzyController.IsFrenzyCombination(combo)) _frenzyController.GainFrenzy();

    // OnlyExecuteAction leaves out the reward but not the frenzy gain above.
    if (!action.OnlyExecuteAction) _paylineRewardController.RewardPlayer(combo);

    // A normal action needs three symbols to open a scene, while OnlyExecuteAction opens it for
    // one or two as well.
    if (action.OnlyExecuteAction || combo.Amount == ComboValues::Three) {
        if (combo.Category == ComboCategories::Attack)
            _sceneTransitionHandler.SwitchToScene(Scenes::Attack, false, false);
        else if (combo.Category == ComboCategories::Raid)
            _sceneTransitionHandler.SwitchToScene(Scenes::Raid, false, false);
    }

    // A scene switch begun above leaves the frenzy bar's scene; it is not asked to look then.
    if (combo.IsEvent && !_sceneTransitionHandler.IsInTransition())
        _signalBus.Fire<Signals::CheckForFrenzyThreshold>();
}

}  // namespace Vorn::Controller
