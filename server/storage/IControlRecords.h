#pragma once

#include "server/storage/IGraphWrites.h"
#include "server/storage/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Server::Storage {

// What the test controls read and write inside one transaction: the graph's seeding and what
// the push sink and the payments hold.
class IControlRecords : public virtual IGraphWrites {
public:
    // Adds to a post's reaction count without a reacting user.
    virtual void AddExtraReactions(int64_t postId, int64_t count) = 0;
    // Pushes with an id above `afterId`, oldest first.
    virtual std::vector<PushRecord> ListPushes(int64_t afterId) = 0;
    // Oldest first.
    virtual std::vector<PaymentRecord> ListPayments(const std::string& uid) = 0;
};

}  // namespace Vorn::Server::Storage
