#pragma once

#include "controller/facebook/AppRequestResults.h"
#include "model/BribeActionData.h"
#include "model/ResourcePayout.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Controller {

// Gifts of coins or energy between Facebook friends, sent as app requests.
class IBribeController {
public:
    // The waiting bribes by the sender's Facebook id: each request with the gift it carries.
    using IncomingBribesMap = std::map<std::string, std::vector<std::pair<AppRequestResult, Model::ResourcePayout>>>;

    virtual ~IBribeController() = default;
    virtual const IncomingBribesMap& IncomingBribes() const = 0;
    // Refreshes IncomingBribes from Facebook, then calls callback (not without a Facebook login,
    // nor when the query fails).
    virtual void FetchIncomingBribes(std::function<void()> callback) = 0;
    // Bribes data.Friend with the resource of data.Payout (5000 coins or 5 energy).
    virtual void ShareBribePost(const Model::BribeActionData& data) = 0;
    virtual void ShareBribePost(const std::vector<std::string>& friendIDs, const Model::ResourcePayout& payout) = 0;
    // Grants the waiting requests of data.RequestIDs and deletes them on Facebook.
    virtual void CollectBribesFromFriend(const Model::BribeActionData& data) = 0;
};

}  // namespace Vorn::Controller
