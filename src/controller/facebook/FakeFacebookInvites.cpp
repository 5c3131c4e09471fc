/*
 * Records each invite in memory and derives its result from the number of invites so far.
 */
#include "controller/facebook/FakeFacebookInvites.h"

#include "platform/log/Log.h"

namespace Vorn::Controller::Facebook {

Platform::Promise<bool> FakeFacebookInvites::StartInvite() {
    _ids.push_back("fbid1");
    Platform::Log::Info("Fake invite success: {0}", _ids.size());
    // The new id already counts: the first call sees size 1 and gives false, the second sees 2 and
    // gives true.
    return Platform::Promise<bool>::Resolved(_ids.size() % 2 == 0);
}

}  // namespace Vorn::Controller::Facebook
