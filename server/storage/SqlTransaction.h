/*
 * Offers the typed reads and writes that a request's work may do, all over one borrowed
 * connection. In SqliteStorage one object serves a whole group: each work receives the same
 * ITransaction inside a savepoint of its own. Reads go over the connection that writes, so a work
 * sees what earlier members of its group kept, before anything is committed.
 */
#pragma once

#include "server/storage/ISqlConnection.h"
#include "server/storage/ITransaction.h"

namespace Vorn::Server::Storage {

// The service's every statement, written once, over a connection of either database. It runs
// inside a transaction that its storage began; it neither begins nor ends one.
class SqlTransaction final : public ITransaction {
public:
    // Borrows the connection, which must outlive this object; RunGroup makes one on the stack for
    // each group.
    explicit SqlTransaction(ISqlConnection& connection) : _connection(connection) {}

    // SqliteStorage does not look at this answer: only the bool the work itself returns, or an
    // exception leaving it, decides whether its savepoint is rolled back.
    bool InsertAccount(const AccountRecord& account) override;
    std::optional<AccountRecord> FindAccount(const std::string& uid) override;
    std::optional<std::string> FindUidByFbId(const std::string& fbId) override;
    bool SetFbId(const std::string& uid, const std::string& fbId) override;
    void SetDocuments(const std::string& uid, const std::string& privateData, const std::string& publicData,
                      int64_t revision) override;
    // Takes a token hash where SetDocuments takes a uid; both are plain strings, so a mix-up still
    // compiles.
    bool SetDocumentsOfSession(const std::string& tokenHash, int64_t usedAfter, const std::string& privateData,
                               const std::string& publicData, int64_t revision) override;
    void SetFriends(const std::string& uid, const std::vector<std::string>& friends) override;
    std::vector<std::string> Friends(const std::string& uid) override;
    void SetPush(const std::string& uid, const std::string& pushSystem, const std::string& pushId) override;

    void InsertSession(const SessionRecord& session) override;
    std::optional<SessionRecord> FindSession(const std::string& tokenHash) override;
    std::optional<SessionAccount> FindSessionAccount(const std::string& tokenHash) override;
    void TouchSession(const std::string& tokenHash, int64_t now) override;
    // Runs inside the group's write transaction, so a long deletion delays the answer of every
    // request in that group.
    int64_t DeleteSessionsUsedBefore(int64_t cutoff, int64_t most) override;
    int64_t TrimSessions(const std::string& uid, int64_t keep) override;

    // The number is provisional until Transact reports success: a retry or a failed commit
    // discards what was written.
    int32_t AppendInbox(const std::string& uid, const std::string& payload, const std::string& senderFbId,
                        int64_t time) override;
    std::vector<InboxRecord> ListInbox(const std::string& uid) override;
    int64_t CountInbox(const std::string& uid) override;
    void DeleteInbox(const std::string& uid, int32_t seqId) override;

    bool InsertPayment(const PaymentRecord& payment) override;
    std::vector<PaymentRecord> ListPayments(const std::string& uid) override;
    int64_t InsertPush(const PushRecord& push) override;
    std::vector<PushRecord> ListPushes(int64_t afterId) override;

    bool TakeRate(const std::string& bucket, int64_t now, int64_t windowMs, int64_t limit) override;
    int64_t DeleteRateCountsBefore(int64_t cutoff, int64_t most) override;
    bool RecordSentRequest(const std::string& uid, const std::string& requestId, int64_t now) override;
    int64_t DeleteSentRequestsBefore(int64_t cutoff, int64_t most) override;

    void UpsertGraphUser(const GraphUser& user) override;
    std::optional<GraphUser> FindGraphUser(const std::string& id) override;
    void AddGraphFriendship(const std::string& a, const std::string& b) override;
    bool AreGraphFriends(const std::string& a, const std::string& b) override;
    std::vector<GraphUser> ListGraphFriends(const std::string& id) override;
    std::vector<GraphUser> ListGraphUsers(int64_t limit) override;
    void InsertGraphToken(const GraphToken& token) override;
    std::optional<GraphToken> FindGraphToken(const std::string& tokenHash) override;
    int64_t InsertAppRequest(const AppRequest& request) override;
    std::optional<AppRequest> FindAppRequest(int64_t id) override;
    std::vector<AppRequest> ListAppRequests(const std::string& toId, const std::string& appId) override;
    void DeleteAppRequest(int64_t id) override;
    int64_t InsertPost(const SharePost& post) override;
    std::optional<SharePost> FindPost(int64_t id) override;
    bool AddReaction(int64_t postId, const std::string& userId) override;
    // A work may run several times, but each rerun follows a rollback of the attempt before, so an
    // addition is not applied twice.
    void AddExtraReactions(int64_t postId, int64_t count) override;

private:
    // The only state here, so the object stays usable when RunGroup rolls back and begins again.
    ISqlConnection& _connection;
};

}  // namespace Vorn::Server::Storage
