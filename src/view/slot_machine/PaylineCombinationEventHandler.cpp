/*
 * Turns requests from the combination flows into calls on the payline controllers or signals on
 * the hub. Queueing stores a combination or payout with its controller for later, while continuing
 * fires ExecuteAction at once. Init has to come before either, since the pointers are not checked.
 */
#include "view/slot_machine/PaylineCombinationEventHandler.h"

#include "controller/PaylineRewardController.h"
#include "controller/PaylineTargetController.h"
#include "platform/signals/SignalHub.h"
#include "signals/ExecuteAction.h"

namespace Vorn::View::SlotMachine {

void PaylineCombinationEventHandler::Init(Platform::Signals::SignalHub& signalBus,
                                          Controller::PaylineTargetController& paylineTargetController,
                                          Controller::PaylineRewardController& paylineRewardController) {
    _signalBus = &signalBus;
    _paylineTargetController = &paylineTargetController;
    _paylineRewardController = &paylineRewardController;
}

// TargetCombo takes the event flag before the amount, unlike this parameter list.
void PaylineCombinationEventHandler::QueueCombination(Tables::ComboCategories category, Tables::ComboValues amount,
                                                      bool isEvent) {
    QueueCombination(Controller::TargetCombo{category, isEvent, amount});
}

void PaylineCombinationEventHandler::QueueCombination(const Controller::TargetCombo& combo) {
    _paylineTargetController->SetQueuedCombination(combo);
}

void PaylineCombinationEventHandler::QueueReward(Model::GameResources resource, int32_t amount) {
    _paylineRewardController->SetQueuedPayout(resource, amount);
}

void PaylineCombinationEventHandler::ContinueCombinationActions(const Controller::TargetCombo& combo) {
    _signalBus->Fire(Signals::ExecuteAction(combo));
}

// Only the category is passed; the matching ExecuteAction constructor fills in the rest of the
// combination.
void PaylineCombinationEventHandler::ContinueCombinationActions(Tables::ComboCategories category) {
    _signalBus->Fire(Signals::ExecuteAction(category));
}

}  // namespace Vorn::View::SlotMachine
