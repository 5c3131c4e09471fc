#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"
#include "vocabulary/Picture.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Controller {
class IResourceHandler;
}
namespace Vorn::View {
class FacebookProfileView;
class FriendInviteView;
class InviteRewardView;
}  // namespace Vorn::View
namespace Vorn::View::UI {
class FacebookPopup;
class FriendList;
class TargetList;
}  // namespace Vorn::View::UI

namespace Vorn::Content {

// The graph of the social screens: which menu action opens which screen, the tabs and close
// buttons, the invite streak's rewards, the one-time Facebook reward and the accepted-invite
// notices. The amounts are this graph's own (editor) values.
class SocialScreensFlow final : public Platform::FlowGraph::Flow {
public:
    // Energy for an invite that adds a friend: the first of a streak pays InviteBaseReward, each
    // further one within InviteStreakMinutes of the last pays InviteRewardStep more, up to
    // InviteMaxReward; once the time has passed the next invite starts again at the base.
    static constexpr int32_t InviteBaseReward = 5;
    static constexpr int32_t InviteRewardStep = 5;
    static constexpr int32_t InviteMaxReward = 50;
    static constexpr double InviteStreakMinutes = 24 * 60;
    // Seconds between two bribes of one resource to the same friend: one a day.
    static constexpr double BribeSendCooldownSeconds = 24 * 60 * 60;
    // Coins for connecting Facebook, paid once.
    static constexpr int32_t LoginRewardCoins = 50000;
    // Coins for each invited friend who started to play.
    static constexpr int32_t InviteAcceptedCoins = 25000;

    struct Screen {
        Required<Platform::Engine::GameObject> root = nullptr;
        // Closes the screen through the screen's MenuScreen (the builder marks it there; the flow
        // leaves it alone). The invite reward has none: its collect button closes it.
        Optional<Platform::Engine::Button> close = nullptr;
    };
    struct Parts {
        Screen bribes;
        Screen bribesCoins;
        Required<Platform::Engine::Button> coinsTab = nullptr;   // on the energy list
        Required<Platform::Engine::Button> energyTab = nullptr;  // on the coin list

        Screen invite;
        Required<View::FriendInviteView> inviteView = nullptr;
        Required<Platform::Engine::Button> inviteButton = nullptr;
        Required<Platform::Engine::Button> facebookButton = nullptr;  // opens the Facebook pop-up
        Required<Platform::Engine::Text> streak = nullptr;
        Required<Platform::Engine::Text> reward = nullptr;
        Required<Platform::Engine::Text> resetTime = nullptr;
        Required<Platform::Engine::Text> inviteResult = nullptr;
        Required<View::UI::FriendList> friendList = nullptr;
        Required<View::UI::TargetList> targetList = nullptr;

        Screen facebook;
        Required<View::UI::FacebookPopup> popup = nullptr;
        Required<Platform::Engine::Button> login = nullptr;
        Required<Platform::Engine::Text> facebookStatus = nullptr;

        Screen profile;
        Optional<Platform::Engine::Button> profileButton = nullptr;  // on the settings panel
        Optional<Platform::Engine::GameObject> settingsPanel = nullptr;
        Required<View::FacebookProfileView> profileView = nullptr;
        Required<Platform::Engine::Text> profileName = nullptr;
        Required<Platform::Engine::Text> profileStatus = nullptr;
        Required<Platform::Engine::Image> profilePicture = nullptr;

        Screen inviteReward;
        Required<View::InviteRewardView> inviteRewardView = nullptr;
        Required<Platform::Engine::Button> collect = nullptr;
        Required<Platform::Engine::Text> acceptedName = nullptr;
        Required<Platform::Engine::Text> acceptedText = nullptr;
        Required<Platform::Engine::Image> acceptedPicture = nullptr;

        Required<Controller::IResourceHandler> resources = nullptr;
    };

    SocialScreensFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& menu,
                      const Parts& parts);

    // The energy the next successful invite pays.
    int32_t NextInviteReward() const;

protected:
    void Awake() override;
    void Update(float frameTime) override;

private:
    // What the invite texts show: the whole seconds left of the streak, the streak and its reward.
    struct InviteShown {
        int64_t secondsLeft = -1;
        int32_t streak = -1;
        int32_t reward = -1;
        bool operator==(const InviteShown&) const = default;
    };
    struct Accepted {
        std::string name;
        Model::Picture picture;
        std::string id;
    };

    void Switch(const Screen& from, const Screen& to);
    void OnInviteDone(bool success, int32_t added);
    // The invite view as the texts would show it now (the view must be there).
    InviteShown InviteNow() const;
    void ShowInviteTexts();
    void ShowFacebookTexts();
    void ShowProfile();
    void ShowNextAccepted();

    const Platform::FlowGraph::SignalDefinition& _menu;
    Parts _parts;
    std::deque<Accepted> _accepted;
    InviteShown _shownInvite;
    std::vector<Platform::Engine::EventSubscription> _clicks;
};

}  // namespace Vorn::Content
