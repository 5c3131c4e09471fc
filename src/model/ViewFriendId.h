#pragma once

#include <string>
#include <utility>

namespace Vorn::Model {

// The friend whose territory the view-friend scene shows; in memory only, kept until the next view.
class ViewFriendId {
public:
    const std::string& FacebookId() const { return _facebookId; }
    void SetFacebookId(std::string facebookId) { _facebookId = std::move(facebookId); }

private:
    std::string _facebookId;
};

}  // namespace Vorn::Model
