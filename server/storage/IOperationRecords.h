#pragma once

#include "server/storage/IGraphReads.h"
#include "server/storage/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Server::Storage {

// What the client's operations read and write inside one transaction: accounts, sessions,
// inboxes, payments, the push sink's intake and the rate limits, with the graph's reads.
// Expected outcomes such as a duplicate are return values; database failures throw
// StorageError (caught by IStorage::Transact). Lists come in a fixed order, named at each one.
class IOperationRecords : public virtual IGraphReads {
public:
    // Accounts. InsertAccount answers false when the uid exists already.
    virtual bool InsertAccount(const AccountRecord& account) = 0;
    virtual std::optional<AccountRecord> FindAccount(const std::string& uid) = 0;
    virtual std::optional<std::string> FindUidByFbId(const std::string& fbId) = 0;
    // False when another account holds fbId already.
    virtual bool SetFbId(const std::string& uid, const std::string& fbId) = 0;
    // Replaces both documents when `revision` is above the stored one (callers check that first;
    // a newer revision stored meanwhile by a concurrent transaction makes the work run again).
    virtual void SetDocuments(const std::string& uid, const std::string& privateData, const std::string& publicData,
                              int64_t revision) = 0;
    // A save in one statement: replaces both documents when `tokenHash` names a session last used
    // after `usedAfter` and `revision` is above the stored one, and answers whether it did.
    // Nothing changes otherwise.
    virtual bool SetDocumentsOfSession(const std::string& tokenHash, int64_t usedAfter, const std::string& privateData,
                                       const std::string& publicData, int64_t revision) = 0;
    virtual void SetFriends(const std::string& uid, const std::vector<std::string>& friends) = 0;
    // In the order they were set.
    virtual std::vector<std::string> Friends(const std::string& uid) = 0;
    virtual void SetPush(const std::string& uid, const std::string& pushSystem, const std::string& pushId) = 0;

    // Sessions, by the hash of their token.
    virtual void InsertSession(const SessionRecord& session) = 0;
    virtual std::optional<SessionRecord> FindSession(const std::string& tokenHash) = 0;
    // The session and its account in one statement (one round trip to a database server);
    // nothing when either is missing.
    virtual std::optional<SessionAccount> FindSessionAccount(const std::string& tokenHash) = 0;
    virtual void TouchSession(const std::string& tokenHash, int64_t now) = 0;
    // Removes at most `most` of the sessions last used before `cutoff`, the longest unused first;
    // answers how many.
    virtual int64_t DeleteSessionsUsedBefore(int64_t cutoff, int64_t most) = 0;
    // Removes the oldest sessions (by creation) of an account beyond the newest `keep`; answers
    // how many.
    virtual int64_t TrimSessions(const std::string& uid, int64_t keep) = 0;

    // Inbox. AppendInbox takes the account's next sequence number (1, 2, ...; never reused,
    // also after deletes) and answers it. ListInbox is newest first (highest seqId first).
    virtual int32_t AppendInbox(const std::string& uid, const std::string& payload, const std::string& senderFbId,
                                int64_t time) = 0;
    virtual std::vector<InboxRecord> ListInbox(const std::string& uid) = 0;
    virtual int64_t CountInbox(const std::string& uid) = 0;
    // Deleting an absent seqId does nothing.
    virtual void DeleteInbox(const std::string& uid, int32_t seqId) = 0;

    // The request ids of what an account sent (inbox posts, pushes), so that a request sent again
    // is taken once. RecordSentRequest answers false when the account recorded that id already.
    // DeleteSentRequestsBefore removes at most `most` of those recorded before `cutoff` and
    // answers how many.
    virtual bool RecordSentRequest(const std::string& uid, const std::string& requestId, int64_t now) = 0;
    virtual int64_t DeleteSentRequestsBefore(int64_t cutoff, int64_t most) = 0;

    // Payments. False when the order id is recorded already (the row stays as it was).
    virtual bool InsertPayment(const PaymentRecord& payment) = 0;
    // The push sink's intake; answers the new id (rising).
    virtual int64_t InsertPush(const PushRecord& push) = 0;

    // A rate limit shared by every instance on the database, in constant time: true (and
    // counted) when fewer than `limit` events of `bucket` were counted in the window of
    // `windowMs` before `now`. Events are counted in slots of a sixtieth of the window (a bucket
    // keeps at most 61 rows), and a slot counts while any of it lies in the window, so an event
    // counts for at least `windowMs` and at most a sixtieth longer: the limit is never exceeded
    // in any window.
    virtual bool TakeRate(const std::string& bucket, int64_t now, int64_t windowMs, int64_t limit) = 0;
    // Removes at most `most` counts of slots that began before `cutoff`, of every bucket (buckets
    // nobody uses again would keep theirs for ever otherwise); answers how many.
    virtual int64_t DeleteRateCountsBefore(int64_t cutoff, int64_t most) = 0;
};

}  // namespace Vorn::Server::Storage
