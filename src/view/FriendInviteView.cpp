/*
 * Gives the invite flow access to the streak model and its controller, and turns the asynchronous
 * invite dialog into an InviteDone signal. Until Init has run, the getters return 0 and changes to
 * the streak data are dropped. The model holds the time-out as an absolute time, while the methods
 * here take and return spans relative to now.
 */
#include "view/FriendInviteView.h"

#include "controller/InviteStreakController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookInvites.h"
#include "model/InviteStreak.h"
#include "platform/Result.h"
#include "platform/log/Log.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/InviteDone.h"
#include "vocabulary/ITime.h"

namespace Vorn::View {

using Utility::FlowGraph::FlowGraphSignalExtensions;

void FriendInviteView::Init(Controller::Facebook::IFacebook& facebook, Controller::ITime& time,
                            Model::IInviteStreak& streak, Controller::InviteStreakController& streakController) {
    _facebook = &facebook;
    _time = &time;
    _streak = &streak;
    _streakController = &streakController;
}

int32_t FriendInviteView::CurrentReward() const { return _streak ? _streak->CurrentReward() : 0; }

void FriendInviteView::SetCurrentReward(int32_t reward) {
    if (_streak) _streak->SetCurrentReward(reward);
}

int32_t FriendInviteView::Streak() const { return _streakController ? _streakController->CurrentStreak() : 0; }

void FriendInviteView::SetStreak(int32_t) {
    Platform::Log::Error("FriendInviteView: the streak cannot be set, use BumpStreak");
}

// Testing _streak covers _time too, since Init sets both together.
double FriendInviteView::ResetTimeout() const { return _streak ? _streak->Timeout() - _time->GetTime() : 0.0; }

void FriendInviteView::BumpStreak() {
    if (_streakController) _streakController->BumpStreak();
}

void FriendInviteView::StartTimeout(double minutes) {
    // Minutes become seconds on the clock: at time 1000, 5 minutes store 1300, and ResetTimeout
    // then counts down from 300.
    if (_streak) _streak->SetTimeout(_time->GetTime() + minutes * 60.0);
}

void FriendInviteView::Invite() {
    if (!_facebook) {
        Platform::Log::Warning("FriendInviteView used before Init");
        return;
    }
    auto& invites = _facebook->Invites();
    // Taken before the dialog opens, so the callback can report the difference: 3 before and 5
    // after gives 2.
    const int32_t before = invites.Count();
    auto alive = _life.Get();
    const Platform::FlowGraph::SignalDefinition* done = InviteDoneSignal;
    invites.StartInvite().Done([this, alive, done, before](const Platform::Result<bool>& success) {
        // The dialog answers in a later frame: by then the screen may be gone.
        if (!Platform::LifeGuard::Alive(alive)) return;
        // A failed result holds no bool to read, so it is reported as false with 0 added; *success
        // may only be read past this check.
        if (!success) {
            FlowGraphSignalExtensions::GlobalInvoke(done, {FlowSignals::InviteDone{false, 0}});
            return;
        }
        const int32_t added = _facebook->Invites().Count() - before;
        FlowGraphSignalExtensions::GlobalInvoke(done, {FlowSignals::InviteDone{*success, added}});
    });
}

}  // namespace Vorn::View
