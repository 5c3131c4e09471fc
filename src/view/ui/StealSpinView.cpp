/*
 * Builds one record per friend and copies the records into the entries, by index. Whether a friend
 * can be stolen from comes from the model's last steals and the controller's cooldown; a click on
 * an entry steals and then refreshes the list.
 */
#include "view/ui/StealSpinView.h"

#include "controller/StealSpinController.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/StealSpinModel.h"

#include <algorithm>

namespace Vorn::View::UI {

void StealSpinView::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                         Model::StealSpinModel& model, Controller::StealSpinController& controller,
                         const Controller::ITime& time) {
    InteractionEventsView::Init(signalBus, facebook);
    _model = &model;
    _controller = &controller;
    _time = &time;
    // Comes last, because FetchEntryData uses the model and controller set above.
    Refresh();
}

void StealSpinView::OnEnable() {
    if (_model) Refresh();
}

void StealSpinView::FetchEntryData() {
    _dataList.clear();
    const auto& steals = _model->LastStealSpinEvents();
    for (const auto& friendEntry : _facebook->Friends().GetFriends()) {
        Model::StealSpinActionData record;
        record.Friend = friendEntry;
        const auto steal = std::find_if(steals.begin(), steals.end(),
                                        [&](const Model::StealSpinModelEntry& e) { return e.ID == friendEntry.id; });
        // A friend with no recorded steal can be stolen from; testing for end() first keeps steal
        // from being dereferenced then.
        record.CanSteal = steal == steals.end() || !_controller->IsActiveCooldown(steal->LastTime);
        record.Description = record.CanSteal ? CanStealText : StolenText;
        _dataList.push_back(std::move(record));
    }
}

void StealSpinView::SetEntries() {
    // Stops at the shorter list: with 12 friends and 10 entries, the last 2 friends get no line.
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i) {
        StealSpinEntry& entry = *_entries[i];
        entry.SetActionData(_dataList[i]);
        entry.SetStealSpinData();
        entry.SetTimeSinceText(TimeSince);
    }
}

void StealSpinView::OnEntryClick(StealSpinEntry& entry) {
    if (!entry.CurrentAction.Friend) return;
    _controller->StealSpins({*entry.CurrentAction.Friend}, _model->SpinsPerSteal());
    Refresh();
}

}  // namespace Vorn::View::UI
