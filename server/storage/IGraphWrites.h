#pragma once

#include "server/storage/IGraphReads.h"
#include "server/storage/Records.h"

#include <string>

namespace Vorn::Server::Storage {

// Who is on the social graph stand-in and whom they know: written by the test controls' seeding
// and by the platform's login page (a new person, the friends they tick).
class IGraphWrites : public virtual IGraphReads {
public:
    // Replaces name, picture and hasApp of an id.
    virtual void UpsertGraphUser(const GraphUser& user) = 0;
    // Friendship is mutual; adding it twice keeps one.
    virtual void AddGraphFriendship(const std::string& a, const std::string& b) = 0;
};

}  // namespace Vorn::Server::Storage
