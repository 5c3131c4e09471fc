#pragma once

#include "model/ResourcePayout.h"
#include "model/TorvaleActions.h"
#include "platform/LifeGuard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IFacebookSdk;
}
namespace Vorn::Model {
class Torvale;
}
namespace Vorn::Tables {
struct TorvaleRewards;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
struct FacebookSettings;
}  // namespace Vorn::Controller::Facebook

namespace Vorn::Controller {

class IResourceHandler;
class InviteLinkController;

// The social post event: joining it, sharing the invite link as a post, counting a post's
// reactions.
class TorvaleController {
public:
    static constexpr std::string_view ShareTitle = "Test torvale post";

    TorvaleController(Platform::Signals::SignalHub& signalBus, Facebook::IFacebook& facebook, Model::Torvale& torvale,
                      const Tables::TorvaleRewards& rewards, IResourceHandler& resources, InviteLinkController& links,
                      Platform::Services::IFacebookSdk& sdk, const Facebook::FacebookSettings& settings);

    bool IsLinkAvailable() const;
    void JoinTorvale();
    // Shares the invite link; TorvaleShareDialogueClosed tells how it ended (nothing without a link).
    void OpenShareDialogue();
    // Calls callback with the number of reactions of the post; nothing for an unreadable answer or
    // a post id that is not a Graph post id (digits and "_").
    void GetReactionsQuery(const std::string& postID, std::function<void(int32_t)> callback);

    // A Graph post id: "<user>_<post>", digits and "_" only.
    static bool IsPostId(std::string_view id);

private:
    Model::ResourcePayout RewardFor(Model::TorvaleActions action) const;

    Platform::Signals::SignalHub& _signalBus;
    Facebook::IFacebook& _facebook;
    Model::Torvale& _torvale;
    const Tables::TorvaleRewards& _rewards;
    IResourceHandler& _resources;
    InviteLinkController& _links;
    Platform::Services::IFacebookSdk& _sdk;
    const Facebook::FacebookSettings& _settings;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller
