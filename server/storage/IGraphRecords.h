#pragma once

#include "server/storage/IGraphWrites.h"
#include "server/storage/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Server::Storage {

// What the social graph stand-in reads and writes inside one transaction.
class IGraphRecords : public virtual IGraphWrites {
public:
    // Ordered by id.
    virtual std::vector<GraphUser> ListGraphFriends(const std::string& id) = 0;
    // The first `limit` users, ordered by id (the platform's login page lists them).
    virtual std::vector<GraphUser> ListGraphUsers(int64_t limit) = 0;
    virtual void InsertGraphToken(const GraphToken& token) = 0;
    virtual int64_t InsertAppRequest(const AppRequest& request) = 0;
    virtual std::optional<AppRequest> FindAppRequest(int64_t id) = 0;
    // For one recipient and app, oldest first.
    virtual std::vector<AppRequest> ListAppRequests(const std::string& toId, const std::string& appId) = 0;
    virtual void DeleteAppRequest(int64_t id) = 0;
    virtual int64_t InsertPost(const SharePost& post) = 0;
    virtual std::optional<SharePost> FindPost(int64_t id) = 0;
    // False when that user has reacted to the post already.
    virtual bool AddReaction(int64_t postId, const std::string& userId) = 0;
};

}  // namespace Vorn::Server::Storage
