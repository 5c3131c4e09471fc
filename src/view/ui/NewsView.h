#pragma once

#include "model/HostileActionData.h"
#include "view/ui/InteractionEventsView.h"
#include "view/ui/NewsEntry.h"

#include <chrono>

namespace Vorn::Model {
class IHostilePlayerInteractions;
}

namespace Vorn::Controller {
class ITime;
}

namespace Vorn::View::UI {

// The news: one line per attack or raid received from a Facebook friend, oldest first. Refreshed
// after every inbox batch, on Facebook login and whenever the screen becomes visible.
class NewsView final : public InteractionEventsView<NewsEntry, Model::HostileActionData> {
public:
    // Each line's time is the time since its inbox message, counting on while the list shows.
    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              Model::IHostilePlayerInteractions& interactions, const Controller::ITime& time);

protected:
    void OnEnable() override;
    void FetchEntryData() override;
    void SetEntries() override;
    void OnEntryClick(NewsEntry&) override {}
    void Update(float frameTime) override;

private:
    void ShowTimes();

    Model::IHostilePlayerInteractions* _interactions = nullptr;
    const Controller::ITime* _time = nullptr;
    int64_t _shownTenth = -1;
    Platform::Signals::Connection _onInboxParsed;
};

}  // namespace Vorn::View::UI
