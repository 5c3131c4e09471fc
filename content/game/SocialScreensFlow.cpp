/*
 * Runs the social screens after they are built: it shows and hides their panels, writes their
 * texts and pays their rewards. Awake connects button clicks and hub signals to handlers; clicks
 * ask a view to act, and the view's answer comes back as a signal that pays or refreshes. The
 * streak, login and profile state stays in the views, while the flow itself keeps the queue of
 * accepted invites and the invite values last shown. Update uses those values to rewrite the
 * countdown when it has changed.
 */
#include "game/SocialScreensFlow.h"

#include "controller/IResourceHandler.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "tables/GameResources.h"
#include "utility/StringUtility.h"
#include "view/FacebookProfileView.h"
#include "view/FriendInviteView.h"
#include "view/InviteRewardView.h"
#include "view/flow_graph/signals/FacebookPopupLogin.h"
#include "view/flow_graph/signals/InviteAccepted.h"
#include "view/flow_graph/signals/InviteDone.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/FacebookPopup.h"
#include "view/ui/FriendList.h"
#include "view/ui/MenuActions.h"
#include "view/ui/SocialLines.h"
#include "view/ui/TargetList.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;
using Utility::Strings::StringUtility;
using View::UI::MenuActions;

namespace {

// A screen without a root is skipped here and in Close, and counts as not open in IsOpen.
void Open(const SocialScreensFlow::Screen& screen) {
    if (screen.root) screen.root->SetActive(true);
}
void Close(const SocialScreensFlow::Screen& screen) {
    if (screen.root) screen.root->SetActive(false);
}
bool IsOpen(const SocialScreensFlow::Screen& screen) { return screen.root && screen.root->ActiveSelf(); }

// The whole seconds a countdown shows: 0.2 s left still reads one second.
int64_t SecondsLeft(double seconds) { return static_cast<int64_t>(std::ceil(std::max(0.0, seconds))); }

// With no image or an empty picture nothing is changed, and the image keeps the sprite it has.
void ShowPicture(Platform::Engine::Image* image, const std::string& name, const Model::Picture& picture) {
    if (image && picture) image->SetSprite(std::make_shared<const Platform::Engine::Sprite>(name, picture));
}

}  // namespace

SocialScreensFlow::SocialScreensFlow(Platform::FlowGraph::FlowSignalHub& hub,
                                     const Platform::FlowGraph::SignalDefinition& menu, const Parts& parts)
    : Flow(hub), _menu(menu), _parts(parts) {
    // The check runs on the flow's own copy of the parts. Handlers below use parts such as
    // inviteView, popup and resources without testing them, so a new required part belongs in this
    // list. The close buttons, the profile button and the settings panel may be null and are left
    // out.
    Platform::FlowGraph::RequiredParts("SocialScreensFlow")
        .Need("bribes.root", _parts.bribes.root)
        .Need("bribesCoins.root", _parts.bribesCoins.root)
        .Need("coinsTab", _parts.coinsTab)
        .Need("energyTab", _parts.energyTab)
        .Need("invite.root", _parts.invite.root)
        .Need("inviteView", _parts.inviteView)
        .Need("inviteButton", _parts.inviteButton)
        .Need("facebookButton", _parts.facebookButton)
        .Need("streak", _parts.streak)
        .Need("reward", _parts.reward)
        .Need("resetTime", _parts.resetTime)
        .Need("inviteResult", _parts.inviteResult)
        .Need("friendList", _parts.friendList)
        .Need("targetList", _parts.targetList)
        .Need("facebook.root", _parts.facebook.root)
        .Need("popup", _parts.popup)
        .Need("login", _parts.login)
        .Need("facebookStatus", _parts.facebookStatus)
        .Need("profile.root", _parts.profile.root)
        .Need("profileView", _parts.profileView)
        .Need("profileName", _parts.profileName)
        .Need("profileStatus", _parts.profileStatus)
        .Need("profilePicture", _parts.profilePicture)
        .Need("inviteReward.root", _parts.inviteReward.root)
        .Need("inviteRewardView", _parts.inviteRewardView)
        .Need("collect", _parts.collect)
        .Need("acceptedName", _parts.acceptedName)
        .Need("acceptedText", _parts.acceptedText)
        .Need("acceptedPicture", _parts.acceptedPicture)
        .Need("resources", _parts.resources)
        .Check();
}

int32_t SocialScreensFlow::NextInviteReward() const {
    // A streak counts as running while time is left and a reward is stored. From a stored 5 the
    // next is 10, from 45 it is 50, and from 50 the sum of 55 is cut back to 50. With the time at
    // 0 the result is 5, whatever was stored.
    const View::FriendInviteView* invite = _parts.inviteView;
    if (invite->ResetTimeout() <= 0 || invite->CurrentReward() <= 0) return InviteBaseReward;
    return std::min(invite->CurrentReward() + InviteRewardStep, InviteMaxReward);
}

void SocialScreensFlow::Awake() {
    // Each screen's close button is its MenuScreen's to handle.
    for (const Screen* screen : {&_parts.bribes, &_parts.bribesCoins, &_parts.invite, &_parts.facebook,
                                 &_parts.profile, &_parts.inviteReward})
        Close(*screen);
    // A null button is passed over, which is how a scene without the profile button works. The
    // subscriptions are stored in the flow because their actions capture it.
    auto onClick = [this](Platform::Engine::Button* button, std::function<void()> action) {
        if (button) _clicks.push_back(button->Clicked().Subscribe(std::move(action)));
    };
    onClick(_parts.coinsTab, [this] { Switch(_parts.bribes, _parts.bribesCoins); });
    onClick(_parts.energyTab, [this] { Switch(_parts.bribesCoins, _parts.bribes); });
    onClick(_parts.inviteButton, [this] {
        // The old result is cleared before the call, so an answer arriving during Invite would not
        // be wiped.
        _parts.inviteResult->SetText("");
        _parts.inviteView->Invite();
    });
    onClick(_parts.facebookButton, [this] {
        Switch(_parts.invite, _parts.facebook);
        ShowFacebookTexts();
    });
    onClick(_parts.login, [this] { _parts.popup->OnLoginClick(); });
    onClick(_parts.profileButton, [this] {
        if (_parts.settingsPanel) _parts.settingsPanel->SetActive(false);
        Open(_parts.profile);
        ShowProfile();
    });
    onClick(_parts.collect, [this] {
        // A click with nothing waiting pays nothing. The entry leaves the queue before the
        // payment, so a further click cannot pay it again, and it is moved to a local because its
        // id is needed afterwards. The notice must be closed before ShowNextAccepted, which
        // returns at once while it is open.
        if (_accepted.empty()) return;
        Accepted accepted = std::move(_accepted.front());
        _accepted.pop_front();
        _parts.resources->GainResource(Model::GameResources::Coin, InviteAcceptedCoins);
        _parts.inviteRewardView->Rewarded(accepted.id);
        Close(_parts.inviteReward);
        ShowNextAccepted();
    });
    _clicks.push_back(_parts.friendList->OnClickEntry().Subscribe(
        [this](const std::string& id) { _parts.targetList->OnEntryClicked(id); }));

    // Runs for any menu action, so an action without a screen here still closes these five. The
    // accepted-invite notice is not among them and stays up. Bribes starts at the energy list,
    // even if the coin list was open before.
    OnGlobal(_menu, [this](const SignalEvent& event) {
        const auto* menu = event.Payload<View::FlowSignals::Menu>();
        if (!menu) return;
        // One menu screen at a time, also among the screens of one action (a tab left open).
        for (const Screen* screen : {&_parts.bribes, &_parts.bribesCoins, &_parts.invite, &_parts.facebook,
                                     &_parts.profile})
            Close(*screen);
        if (menu->action == MenuActions::Bribes) Open(_parts.bribes);
        if (menu->action == MenuActions::InviteFriends) {
            Open(_parts.invite);
            ShowInviteTexts();
        }
    });
    // The target list has the chosen friend's data: back to the machine to play against them.
    OnGlobal("FriendTargetChosen", [this](const SignalEvent&) { Close(_parts.invite); });
    OnGlobal(View::FlowSignals::InviteDone::Name, [this](const SignalEvent& event) {
        if (const auto* done = event.Payload<View::FlowSignals::InviteDone>()) OnInviteDone(done->success, done->added);
    });
    OnGlobal(View::FlowSignals::FacebookPopupLogin::Name, [this](const SignalEvent& event) {
        const auto* login = event.Payload<View::FlowSignals::FacebookPopupLogin>();
        // The first login is paid and reported to the popup through OnRewarded. The early return
        // keeps the reward text from being replaced at once by ShowFacebookTexts, so the login
        // button has to be disabled here as well.
        if (login && login->loggedIn && !_parts.popup->RewardGiven()) {
            _parts.resources->GainResource(Model::GameResources::Coin, LoginRewardCoins);
            _parts.popup->OnRewarded();
            _parts.facebookStatus->SetText("+" + StringUtility::ConvertToUnitsFormat(LoginRewardCoins) +
                                           " coins for connecting!");
            _parts.login->SetInteractable(false);
            return;
        }
        ShowFacebookTexts();
    });
    OnGlobal("FacebookProfileDataSet", [this](const SignalEvent&) { ShowProfile(); });
    OnGlobal(View::FlowSignals::InviteAccepted::Name, [this](const SignalEvent& event) {
        const auto* accepted = event.Payload<View::FlowSignals::InviteAccepted>();
        if (!accepted) return;
        // Announced again at every visit until paid: one notice per friend.
        for (const auto& waiting : _accepted)
            if (waiting.id == accepted->id) return;
        _accepted.push_back({accepted->name, accepted->picture, accepted->id});
        // With a size of 1 nothing else was waiting, so the notice can appear now. Later arrivals
        // wait until the collect button brings them forward.
        if (_accepted.size() == 1) ShowNextAccepted();
    });
}

void SocialScreensFlow::Update(float) {
    // The time left runs down while the screen is open: the texts change once a second, or when
    // the streak changes.
    if (IsOpen(_parts.invite) && InviteNow() != _shownInvite) ShowInviteTexts();
}

// The fields start at -1 and SecondsLeft gives at least 0, so values not yet shown differ from
// these and Update writes the texts.
SocialScreensFlow::InviteShown SocialScreensFlow::InviteNow() const {
    const View::FriendInviteView& invite = *_parts.inviteView;
    return {SecondsLeft(invite.ResetTimeout()), invite.Streak(), invite.CurrentReward()};
}

void SocialScreensFlow::Switch(const Screen& from, const Screen& to) {
    Close(from);
    Open(to);
}

void SocialScreensFlow::OnInviteDone(bool success, int32_t added) {
    if (!success || added <= 0) {
        _parts.inviteResult->SetText("Nobody new was invited");
        return;
    }
    View::FriendInviteView& invite = *_parts.inviteView;
    // The reward is read before the view changes, since afterwards NextInviteReward would already
    // give the one after it. With 10 stored and time left, 15 is stored and paid, and the text
    // then offers 20. The payment is per answer: three friends added at once still earn it once.
    const int32_t reward = NextInviteReward();
    invite.BumpStreak();
    invite.SetCurrentReward(reward);
    invite.StartTimeout(InviteStreakMinutes);
    _parts.resources->GainResource(Model::GameResources::Energy, reward);
    _parts.inviteResult->SetText(fmt::format("{0} invited: +{1} energy", added, reward));
    ShowInviteTexts();
}

void SocialScreensFlow::ShowInviteTexts() {
    const View::FriendInviteView* invite = _parts.inviteView;
    _parts.streak->SetText(fmt::format("Invite streak: {0}", invite->Streak()));
    _parts.reward->SetText(fmt::format("Next invite: +{0} energy", NextInviteReward()));
    // One snapshot serves both the text and the comparison in Update. As seconds are rounded up,
    // the line asking to start a streak appears exactly when the time is 0 or less, the point
    // where NextInviteReward falls back to the base.
    _shownInvite = InviteNow();
    _parts.resetTime->SetText(_shownInvite.secondsLeft > 0
                                  ? "Streak bonus ends in " + View::UI::SocialLines::FormatSpan(
                                                                  std::chrono::seconds(_shownInvite.secondsLeft))
                                  : std::string("Invite a friend to start a streak"));
}

void SocialScreensFlow::ShowFacebookTexts() {
    const View::UI::FacebookPopup* popup = _parts.popup;
    // Three cases: connected; not connected with the reward already paid, so no coins are
    // promised; and not connected with the reward still open.
    const bool loggedIn = popup->IsLoggedIn();
    _parts.login->SetInteractable(!loggedIn);
    if (loggedIn) _parts.facebookStatus->SetText("Facebook connected");
    else if (popup->RewardGiven()) _parts.facebookStatus->SetText("Connect Facebook to play with friends");
    else
        _parts.facebookStatus->SetText("Connect Facebook and get " +
                                       StringUtility::ConvertToUnitsFormat(LoginRewardCoins) + " coins!");
}

void SocialScreensFlow::ShowProfile() {
    const View::FacebookProfileView* profile = _parts.profileView;
    // An empty user name is taken to mean that no Facebook profile is there.
    const std::string name = profile->UserName();
    _parts.profileName->SetText(name.empty() ? std::string("No name user") : name);
    _parts.profileStatus->SetText(name.empty() ? "Not connected to Facebook" : "Connected to Facebook");
    ShowPicture(_parts.profilePicture, "profile_player", profile->Profile());
}

void SocialScreensFlow::ShowNextAccepted() {
    // The entry shown stays at the front of the queue until it is collected, so the collect
    // handler pays the friend on display.
    if (_accepted.empty() || IsOpen(_parts.inviteReward)) return;
    const Accepted& next = _accepted.front();
    _parts.acceptedName->SetText(next.name);
    _parts.acceptedText->SetText("accepted your invite! +" + StringUtility::ConvertToUnitsFormat(InviteAcceptedCoins) +
                                 " coins");
    ShowPicture(_parts.acceptedPicture, "profile_" + next.id, next.picture);
    Open(_parts.inviteReward);
}

}  // namespace Vorn::Content
