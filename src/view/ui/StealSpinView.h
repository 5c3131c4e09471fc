#pragma once

#include "model/StealSpinActionData.h"
#include "view/ui/InteractionEventsView.h"
#include "view/ui/StealSpinEntry.h"

#include <chrono>

namespace Vorn::Model {
class StealSpinModel;
}
namespace Vorn::Controller {
class ITime;
class StealSpinController;
}  // namespace Vorn::Controller

namespace Vorn::View::UI {

// The steal-spin list: one line per Facebook friend, in the friends list's order, with a button
// that steals spins from a friend out of its cooldown.
class StealSpinView final : public InteractionEventsView<StealSpinEntry, Model::StealSpinActionData> {
public:
    static constexpr std::chrono::seconds TimeSince = std::chrono::hours(2);
    static constexpr const char* StolenText = "Already stolen!";
    static constexpr const char* CanStealText = "Steal spins from a friend!";

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              Model::StealSpinModel& model, Controller::StealSpinController& controller, const Controller::ITime& time);

protected:
    void OnEnable() override;
    void FetchEntryData() override;
    void SetEntries() override;
    void OnEntryClick(StealSpinEntry& entry) override;

private:
    Model::StealSpinModel* _model = nullptr;
    Controller::StealSpinController* _controller = nullptr;
    const Controller::ITime* _time = nullptr;  // wired with the screen; the cooldown is the controller's
};

}  // namespace Vorn::View::UI
