/*
 * Answers a share request on the spot with a log line and an already resolved promise, so a
 * caller's success path runs without a dialog.
 */
#pragma once

#include "controller/facebook/IFacebookShare.h"
#include "platform/log/Log.h"

namespace Vorn::Controller::Facebook {

// Sharing that only logs: every share succeeds.
class FakeFacebookShare final : public IFacebookShare {
public:
    Platform::Promise<bool> Share(const std::string&, const std::string& title, const std::string&) override {
        Platform::Log::Info("Share: " + title);
        return Platform::Promise<bool>::Resolved(true);
    }
};

}  // namespace Vorn::Controller::Facebook
