#pragma once

#include "model/BribeEvent.h"
#include "vocabulary/CachedValue.h"

#include <string>
#include <vector>

namespace Vorn::Model {

// The bribes the player has sent ("bribeLastBribeToUser", one entry per friend) and the app
// requests of bribes already paid out ("bribeCollectedRequests"). A paid request id is kept until
// Facebook no longer lists the request, so that a deletion that failed, or one that has not reached
// Facebook yet, never pays the same request again.
class Bribes {
public:
    Bribes() : _lastBribeToUser("bribeLastBribeToUser"), _collectedRequests("bribeCollectedRequests") {}

    const std::vector<BribeEvent>& LastBribeToUser() const { return _lastBribeToUser.Value(); }
    void SetLastBribeToUser(std::vector<BribeEvent> events) { _lastBribeToUser.SetValue(std::move(events)); }

    const std::vector<std::string>& CollectedRequests() const { return _collectedRequests.Value(); }
    void SetCollectedRequests(std::vector<std::string> ids) { _collectedRequests.SetValue(std::move(ids)); }

private:
    Controller::CachedValue<std::vector<BribeEvent>> _lastBribeToUser;
    Controller::CachedValue<std::vector<std::string>> _collectedRequests;
};

}  // namespace Vorn::Model
