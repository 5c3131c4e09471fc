#pragma once

#include "controller/IBribeController.h"
#include "platform/LifeGuard.h"

#include <cstdint>
#include <string_view>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IFacebookSdk;
}
namespace Vorn::Model {
class Bribes;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
struct FacebookSettings;
}  // namespace Vorn::Controller::Facebook

namespace Vorn::Controller {

class IResourceHandler;
class ITime;

// Sends bribes through the app-request dialog, lists the ones waiting for the player and pays
// them out. A paid request is remembered (Bribes) until Facebook stops listing it: a later fetch
// leaves it out and asks for its deletion again, so no request is ever paid twice.
class BribeController final : public IBribeController {
public:
    static constexpr std::string_view BRIBE_REQUEST_IDENTIFIER = "BRIBE";
    static constexpr int32_t BRIBE_COIN_REWARD = 5000;
    static constexpr int32_t BRIBE_ENERGY_REWARD = 5;

    BribeController(Platform::Signals::SignalHub& signalBus, Facebook::IFacebook& facebook, Model::Bribes& bribes,
                    IResourceHandler& resources, ITime& time, Platform::Services::IFacebookSdk& sdk,
                    const Facebook::FacebookSettings& settings);

    const IncomingBribesMap& IncomingBribes() const override { return _incoming; }
    void FetchIncomingBribes(std::function<void()> callback) override;
    void ShareBribePost(const Model::BribeActionData& data) override;
    void ShareBribePost(const std::vector<std::string>& friendIDs, const Model::ResourcePayout& payout) override;
    void CollectBribesFromFriend(const Model::BribeActionData& data) override;

    // The bribes of one answer of the app-request query, by sender, in the answer's order. Requests
    // of another app or kind, unreadable ones and ones already paid out are left out.
    IncomingBribesMap TryExtractIncomingBribes(const AppRequestResults& results) const;

    // One line per sender with requests of resource waiting: their summed amount (held at the
    // 32-bit limit) and their ids. Interaction is Collect; Friend holds the sender's name and id.
    std::vector<Model::BribeActionData> WaitingBribes(Model::GameResources resource) const;

private:
    // Forgets paid requests that Facebook no longer lists and asks again for the deletion of the
    // ones it still lists.
    void ReconcileCollected(const AppRequestResults& results);
    void DeleteRequest(const std::string& id);

    Platform::Signals::SignalHub& _signalBus;
    Facebook::IFacebook& _facebook;
    Model::Bribes& _bribes;
    IResourceHandler& _resources;
    ITime& _time;
    Platform::Services::IFacebookSdk& _sdk;
    const Facebook::FacebookSettings& _settings;
    IncomingBribesMap _incoming;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller
