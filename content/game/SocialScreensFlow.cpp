#include "game/SocialScreensFlow.h"

#include "controller/IResourceHandler.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/SignalEvent.h"
#include "tables/GameResources.h"
#include "utility/StringUtility.h"
#include "view/FacebookProfileView.h"
#include "view/FriendInviteView.h"
#include "view/InviteRewardView.h"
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

void Open(const SocialScreensFlow::Screen& screen) {
    if (screen.root) screen.root->SetActive(true);
}
void Close(const SocialScreensFlow::Screen& screen) {
    if (screen.root) screen.root->SetActive(false);
}
bool IsOpen(const SocialScreensFlow::Screen& screen) { return screen.root && screen.root->ActiveSelf(); }

// The whole seconds a countdown shows: 0.2 s left still reads one second.
int64_t SecondsLeft(double seconds) { return static_cast<int64_t>(std::ceil(std::max(0.0, seconds))); }

void ShowPicture(Platform::Engine::Image* image, const std::string& name, const Model::Picture& picture) {
    if (image && picture) image->SetSprite(std::make_shared<const Platform::Engine::Sprite>(name, picture));
}

}  // namespace

int32_t SocialScreensFlow::NextInviteReward() const {
    const View::FriendInviteView* invite = _parts.inviteView;
    if (!invite || invite->ResetTimeout() <= 0 || invite->CurrentReward() <= 0) return InviteBaseReward;
    return std::min(invite->CurrentReward() + InviteRewardStep, InviteMaxReward);
}

void SocialScreensFlow::Awake() {
    // Each screen's close button is its MenuScreen's to handle.
    for (const Screen* screen : {&_parts.bribes, &_parts.bribesCoins, &_parts.invite, &_parts.facebook,
                                 &_parts.profile, &_parts.inviteReward})
        Close(*screen);
    auto onClick = [this](Platform::Engine::Button* button, std::function<void()> action) {
        if (button) _clicks.push_back(button->Clicked().Subscribe(std::move(action)));
    };
    onClick(_parts.coinsTab, [this] { Switch(_parts.bribes, _parts.bribesCoins); });
    onClick(_parts.energyTab, [this] { Switch(_parts.bribesCoins, _parts.bribes); });
    onClick(_parts.inviteButton, [this] {
        if (_parts.inviteResult) _parts.inviteResult->SetText("");
        if (_parts.inviteView) _parts.inviteView->Invite();
    });
    onClick(_parts.facebookButton, [this] {
        Switch(_parts.invite, _parts.facebook);
        ShowFacebookTexts();
    });
    onClick(_parts.login, [this] {
        if (_parts.popup) _parts.popup->OnLoginClick();
    });
    onClick(_parts.profileButton, [this] {
        if (_parts.settingsPanel) _parts.settingsPanel->SetActive(false);
        Open(_parts.profile);
        ShowProfile();
    });
    onClick(_parts.collect, [this] {
        if (_accepted.empty()) return;
        Accepted accepted = std::move(_accepted.front());
        _accepted.pop_front();
        if (_parts.resources) _parts.resources->GainResource(Model::GameResources::Coin, InviteAcceptedCoins);
        if (_parts.inviteRewardView) _parts.inviteRewardView->Rewarded(accepted.id);
        Close(_parts.inviteReward);
        ShowNextAccepted();
    });
    if (_parts.friendList && _parts.targetList)
        _clicks.push_back(_parts.friendList->OnClickEntry().Subscribe(
            [this](const std::string& id) { _parts.targetList->OnEntryClicked(id); }));

    OnGlobal(_menu, [this](const SignalEvent& event) {
        const auto* action = event.Arg<MenuActions>(0);
        if (!action) return;
        // One menu screen at a time, also among the screens of one action (a tab left open).
        for (const Screen* screen : {&_parts.bribes, &_parts.bribesCoins, &_parts.invite, &_parts.facebook,
                                     &_parts.profile})
            Close(*screen);
        if (*action == MenuActions::Bribes) Open(_parts.bribes);
        if (*action == MenuActions::InviteFriends) {
            Open(_parts.invite);
            ShowInviteTexts();
        }
    });
    // The target list has the chosen friend's data: back to the machine to play against them.
    OnGlobal("FriendTargetChosen", [this](const SignalEvent&) { Close(_parts.invite); });
    OnGlobal("InviteDone", [this](const SignalEvent& event) {
        const bool* success = event.Arg<bool>(0);
        const int32_t* added = event.Arg<int32_t>(1);
        if (success && added) OnInviteDone(*success, *added);
    });
    OnGlobal("FacebookPopupLogin", [this](const SignalEvent& event) {
        const bool* loggedIn = event.Arg<bool>(0);
        if (loggedIn && *loggedIn && _parts.popup && !_parts.popup->RewardGiven()) {
            if (_parts.resources) _parts.resources->GainResource(Model::GameResources::Coin, LoginRewardCoins);
            _parts.popup->OnRewarded();
            if (_parts.facebookStatus)
                _parts.facebookStatus->SetText("+" + StringUtility::ConvertToUnitsFormat(LoginRewardCoins) +
                                               " coins for connecting!");
            if (_parts.login) _parts.login->SetInteractable(false);
            return;
        }
        ShowFacebookTexts();
    });
    OnGlobal("FacebookProfileDataSet", [this](const SignalEvent&) { ShowProfile(); });
    OnGlobal("InviteAccepted", [this](const SignalEvent& event) {
        const auto* name = event.Arg<std::string>(0);
        const auto* picture = event.Arg<Model::Picture>(1);
        const auto* id = event.Arg<std::string>(2);
        if (!name || !id) return;
        // Announced again at every visit until paid: one notice per friend.
        for (const auto& waiting : _accepted)
            if (waiting.id == *id) return;
        _accepted.push_back({*name, picture ? *picture : nullptr, *id});
        if (_accepted.size() == 1) ShowNextAccepted();
    });
}

void SocialScreensFlow::Update(float) {
    // The time left runs down while the screen is open: the texts change once a second, or when
    // the streak changes.
    if (IsOpen(_parts.invite) && _parts.inviteView && InviteNow() != _shownInvite) ShowInviteTexts();
}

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
        if (_parts.inviteResult) _parts.inviteResult->SetText("Nobody new was invited");
        return;
    }
    View::FriendInviteView& invite = *_parts.inviteView;
    const int32_t reward = NextInviteReward();
    invite.BumpStreak();
    invite.SetCurrentReward(reward);
    invite.StartTimeout(InviteStreakMinutes);
    if (_parts.resources) _parts.resources->GainResource(Model::GameResources::Energy, reward);
    if (_parts.inviteResult)
        _parts.inviteResult->SetText(fmt::format("{0} invited: +{1} energy", added, reward));
    ShowInviteTexts();
}

void SocialScreensFlow::ShowInviteTexts() {
    const View::FriendInviteView* invite = _parts.inviteView;
    if (!invite) return;
    if (_parts.streak) _parts.streak->SetText(fmt::format("Invite streak: {0}", invite->Streak()));
    if (_parts.reward) _parts.reward->SetText(fmt::format("Next invite: +{0} energy", NextInviteReward()));
    _shownInvite = InviteNow();
    if (_parts.resetTime)
        _parts.resetTime->SetText(_shownInvite.secondsLeft > 0
                                      ? "Streak bonus ends in " + View::UI::SocialLines::FormatSpan(
                                                                      std::chrono::seconds(_shownInvite.secondsLeft))
                                      : std::string("Invite a friend to start a streak"));
}

void SocialScreensFlow::ShowFacebookTexts() {
    const View::UI::FacebookPopup* popup = _parts.popup;
    if (!popup) return;
    const bool loggedIn = popup->IsLoggedIn();
    if (_parts.login) _parts.login->SetInteractable(!loggedIn);
    if (!_parts.facebookStatus) return;
    if (loggedIn) _parts.facebookStatus->SetText("Facebook connected");
    else if (popup->RewardGiven()) _parts.facebookStatus->SetText("Connect Facebook to play with friends");
    else
        _parts.facebookStatus->SetText("Connect Facebook and get " +
                                       StringUtility::ConvertToUnitsFormat(LoginRewardCoins) + " coins!");
}

void SocialScreensFlow::ShowProfile() {
    const View::FacebookProfileView* profile = _parts.profileView;
    if (!profile) return;
    const std::string name = profile->UserName();
    if (_parts.profileName) _parts.profileName->SetText(name.empty() ? std::string("No name user") : name);
    if (_parts.profileStatus)
        _parts.profileStatus->SetText(name.empty() ? "Not connected to Facebook" : "Connected to Facebook");
    ShowPicture(_parts.profilePicture, "profile_player", profile->Profile());
}

void SocialScreensFlow::ShowNextAccepted() {
    if (_accepted.empty() || IsOpen(_parts.inviteReward)) return;
    const Accepted& next = _accepted.front();
    if (_parts.acceptedName) _parts.acceptedName->SetText(next.name);
    if (_parts.acceptedText)
        _parts.acceptedText->SetText("accepted your invite! +" +
                                     StringUtility::ConvertToUnitsFormat(InviteAcceptedCoins) + " coins");
    ShowPicture(_parts.acceptedPicture, "profile_" + next.id, next.picture);
    Open(_parts.inviteReward);
}

}  // namespace Vorn::Content
