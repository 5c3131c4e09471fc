#pragma once

#include "server/storage/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Server::Storage {

// Everything one request reads or writes, inside one database transaction. Every operation
// binds its values as parameters. Database failures throw StorageError (caught by
// IStorage::Transact); expected outcomes such as a duplicate are return values.
// Lists come in a fixed order, named at each operation.
class ITransaction {
public:
    virtual ~ITransaction() = default;

    // Accounts. InsertAccount answers false when the uid exists already.
    virtual bool InsertAccount(const AccountRecord& account) = 0;
    virtual std::optional<AccountRecord> FindAccount(const std::string& uid) = 0;
    virtual std::optional<std::string> FindUidByFbId(const std::string& fbId) = 0;
    // False when another account holds fbId already.
    virtual bool SetFbId(const std::string& uid, const std::string& fbId) = 0;
    virtual void SetDocuments(const std::string& uid, const std::string& privateData, const std::string& publicData,
                              int64_t revision) = 0;
    virtual void SetFriends(const std::string& uid, const std::vector<std::string>& friends) = 0;
    // In the order they were set.
    virtual std::vector<std::string> Friends(const std::string& uid) = 0;
    virtual void SetPush(const std::string& uid, const std::string& pushSystem, const std::string& pushId) = 0;

    // Sessions, by the hash of their token.
    virtual void InsertSession(const SessionRecord& session) = 0;
    virtual std::optional<SessionRecord> FindSession(const std::string& tokenHash) = 0;
    virtual void TouchSession(const std::string& tokenHash, int64_t now) = 0;
    // Removes sessions last used before `cutoff`; answers how many.
    virtual int64_t DeleteSessionsUsedBefore(int64_t cutoff) = 0;

    // Inbox. AppendInbox takes the account's next sequence number (1, 2, ...; never reused,
    // also after deletes) and answers it. ListInbox is newest first (highest seqId first).
    virtual int32_t AppendInbox(const std::string& uid, const std::string& payload, const std::string& senderFbId,
                                int64_t time) = 0;
    virtual std::vector<InboxRecord> ListInbox(const std::string& uid) = 0;
    virtual int64_t CountInbox(const std::string& uid) = 0;
    // Deleting an absent seqId does nothing.
    virtual void DeleteInbox(const std::string& uid, int32_t seqId) = 0;

    // Payments. False when the order id is recorded already (the row stays as it was).
    virtual bool InsertPayment(const PaymentRecord& payment) = 0;
    // Oldest first.
    virtual std::vector<PaymentRecord> ListPayments(const std::string& uid) = 0;

    // The push sink. InsertPush answers the new id; ListPushes answers those with an id above
    // `afterId`, oldest first.
    virtual int64_t InsertPush(const PushRecord& push) = 0;
    virtual std::vector<PushRecord> ListPushes(int64_t afterId) = 0;

    // A sliding-window rate limit shared by every instance on the database: true (and counted)
    // when fewer than `limit` events of `bucket` happened in the `windowMs` before `now`.
    virtual bool TakeRate(const std::string& bucket, int64_t now, int64_t windowMs, int64_t limit) = 0;
    // Removes the events of every bucket that happened before `cutoff` (buckets nobody uses again
    // would keep theirs for ever otherwise); answers how many.
    virtual int64_t DeleteRateEventsBefore(int64_t cutoff) = 0;

    // The social graph stand-in. UpsertGraphUser replaces name, picture and hasApp of an id.
    virtual void UpsertGraphUser(const GraphUser& user) = 0;
    virtual std::optional<GraphUser> FindGraphUser(const std::string& id) = 0;
    // Friendship is mutual; adding it twice keeps one.
    virtual void AddGraphFriendship(const std::string& a, const std::string& b) = 0;
    virtual bool AreGraphFriends(const std::string& a, const std::string& b) = 0;
    // Ordered by id.
    virtual std::vector<GraphUser> ListGraphFriends(const std::string& id) = 0;
    // The first `limit` users, ordered by id (the platform's login page lists them).
    virtual std::vector<GraphUser> ListGraphUsers(int64_t limit) = 0;
    virtual void InsertGraphToken(const GraphToken& token) = 0;
    virtual std::optional<GraphToken> FindGraphToken(const std::string& tokenHash) = 0;
    virtual int64_t InsertAppRequest(const AppRequest& request) = 0;
    virtual std::optional<AppRequest> FindAppRequest(int64_t id) = 0;
    // For one recipient and app, oldest first.
    virtual std::vector<AppRequest> ListAppRequests(const std::string& toId, const std::string& appId) = 0;
    virtual void DeleteAppRequest(int64_t id) = 0;
    virtual int64_t InsertPost(const SharePost& post) = 0;
    virtual std::optional<SharePost> FindPost(int64_t id) = 0;
    // False when that user has reacted to the post already.
    virtual bool AddReaction(int64_t postId, const std::string& userId) = 0;
    // Adds to a post's reaction count without a reacting user (seeding by the test controls).
    virtual void AddExtraReactions(int64_t postId, int64_t count) = 0;
};

}  // namespace Vorn::Server::Storage
