#pragma once

#include "model/RevengeActionData.h"
#include "view/ui/InteractionEventsView.h"
#include "view/ui/RevengeEntry.h"

#include <chrono>
#include <string>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Model {
class IHostilePlayerInteractions;
class Revenge;
}  // namespace Vorn::Model
namespace Vorn::Model::Api {
class IFriendsData;
}
namespace Vorn::Controller {
class ITargetController;
class RevengeController;
}  // namespace Vorn::Controller

namespace Vorn::Controller {
class ITime;
}

namespace Vorn::View::UI {

// The revenge list: one line per attacker among the Facebook friends, oldest first, each with a
// revenge button, and the panel with the revenge points. A revenge makes the friend the target,
// asks the flow graph for an attack (_executeActionSignal with Attack) and spends one point.
class RevengeMenuView final : public InteractionEventsView<RevengeEntry, Model::RevengeActionData> {
public:
    // Editor fields: the points text of the buy panel and its label, and the flow-graph signals
    // for an attack (one argument, the combination category) and for the buy button (none).
    Platform::Engine::Text* _revengeBuyText = nullptr;
    std::string _revengeText = "REVENGES:";
    const Platform::FlowGraph::SignalDefinition* _executeActionSignal = nullptr;
    const Platform::FlowGraph::SignalDefinition* _revengeBuyButtonSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              const Model::Revenge& revenge, Controller::RevengeController& revengeController,
              Model::IHostilePlayerInteractions& interactions, Controller::ITargetController& targets,
              const Model::Api::IFriendsData& friendsData, const Controller::ITime& time);

    void OnRevengeBuyButtonClick();

protected:
    void OnEnable() override;
    void FetchEntryData() override;
    void SetEntries() override;
    void OnEntryClick(RevengeEntry& entry) override;
    // Each line's time is the time since the friend's last attack, counting on while it shows.
    void Update(float frameTime) override;

private:
    void UpdateBuyPanel();
    void UpdateButtons();
    void ShowTimes();

    const Model::Revenge* _revenge = nullptr;
    Controller::RevengeController* _revengeController = nullptr;
    Model::IHostilePlayerInteractions* _interactions = nullptr;
    Controller::ITargetController* _targets = nullptr;
    const Model::Api::IFriendsData* _friendsData = nullptr;
    const Controller::ITime* _time = nullptr;
    int64_t _shownTenth = -1;
    Platform::Signals::Connection _onRevengeAmount;
    Platform::Signals::Connection _onInboxParsed;
};

}  // namespace Vorn::View::UI
