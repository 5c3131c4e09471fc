#pragma once

#include "model/BribeActionData.h"
#include "platform/LifeGuard.h"
#include "platform/signals/Connection.h"
#include "tables/GameResources.h"
#include "view/ui/BribesEntry.h"
#include "view/ui/BribesViewMode.h"
#include "view/ui/InteractionEventsView.h"

namespace Vorn::Model {
class Bribes;
}
namespace Vorn::Controller {
class IBribeController;
class ITime;
}  // namespace Vorn::Controller

namespace Vorn::View::UI {

// A bribe list (energy or coins): one line per Facebook friend, offering to collect what the
// friend sent of this list's resource and to send the friend a bribe once the cooldown since the
// last one has passed. The pending bribes are read from Facebook again on every refresh.
class BribesView final : public InteractionEventsView<BribesEntry, Model::BribeActionData> {
public:
    // Editor fields: seconds between two bribes of one resource to the same friend, and the list.
    double _bribeSendCooldownInSec = 0;
    BribesViewMode _mode = BribesViewMode::Energy;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              Controller::IBribeController& bribeController, Model::Bribes& bribes, Controller::ITime& time);

    // Fetches the pending bribes, then rebuilds the lines; nothing while the list is hidden. Logged
    // out there is nothing to fetch: the lines stay as they are and the Facebook button offers the
    // login.
    void Refresh() override;
    // Changes the texts; the resource stays the one chosen when the view woke.
    void SetMode(BribesViewMode mode);
    void OnCollectAndSendAllClick() {}

    Model::GameResources Resource() const { return _resource; }

protected:
    void Awake() override;
    void OnEnable() override;
    void FetchEntryData() override;
    void SetEntries() override;
    void OnEntryClick(BribesEntry& entry) override;

private:
    Controller::IBribeController* _bribeController = nullptr;
    Model::Bribes* _bribes = nullptr;
    Controller::ITime* _time = nullptr;
    Model::GameResources _resource = Model::GameResources::Energy;
    Platform::Signals::Connection _onBribesExchanged;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::View::UI
