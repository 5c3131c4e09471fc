#pragma once

#include "model/HostileActionData.h"
#include "view/ui/InteractionEventsView.h"
#include "view/ui/NewsEntry.h"

#include <chrono>

namespace Vorn::Model {
class IHostilePlayerInteractions;
}

namespace Vorn::View::UI {

// The news: one line per attack or raid received from a Facebook friend, oldest first. Refreshed
// after every inbox batch, on Facebook login and whenever the screen becomes visible.
class NewsView final : public InteractionEventsView<NewsEntry, Model::HostileActionData> {
public:
    // Every line shows this span as its time.
    static constexpr std::chrono::seconds TimeSince = std::chrono::hours(2);

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              Model::IHostilePlayerInteractions& interactions);

protected:
    void OnEnable() override;
    void FetchEntryData() override;
    void SetEntries() override;
    void OnEntryClick(NewsEntry&) override {}

private:
    Model::IHostilePlayerInteractions* _interactions = nullptr;
    Platform::Signals::Connection _onInboxParsed;
};

}  // namespace Vorn::View::UI
