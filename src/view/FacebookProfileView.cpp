/*
 * Passes the hub's FacebookProfileSet on as a global flow signal, while the getters look the
 * profile up afresh at each call instead of keeping a copy.
 */
#include "view/FacebookProfileView.h"

#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/IFacebook.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookProfileSet.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View {

void FacebookProfileView::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook) {
    _facebook = &facebook;
    // The field is read when the signal arrives, so one assigned after Init still counts.
    _onProfileSet = signalBus.Subscribe<Signals::Facebook::FacebookProfileSet>(
        [this] { Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_facebookProfileDataSetSignal); });
}

std::string FacebookProfileView::UserName() const {
    // Covers a call before Init as well.
    if (!_facebook || !_facebook->Profile().UserProfile) return {};
    return _facebook->Profile().UserProfile->FirstName();
}

Model::Picture FacebookProfileView::Profile() const {
    if (!_facebook || !_facebook->Profile().UserProfile) return nullptr;
    return _facebook->Profile().UserProfile->profile;
}

}  // namespace Vorn::View
