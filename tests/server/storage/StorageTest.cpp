#include "server/storage/IStorage.h"
#include "server/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Vorn::Server::Storage {
namespace {

using Testing::TestDatabase;

class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        Reopen();
    }
    // The old storage is closed before the next is opened, so whatever is read afterwards comes
    // from the database and not from memory of the old object. If opening fails, `storage` stays
    // null.
    void Reopen() {
        storage.reset();
        auto opened = database->Open();
        ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
        storage = std::move(opened.Value());
    }
    // Runs work in a committed transaction and fails the test on a database failure.
    void Run(const std::function<void(ITransaction&)>& work) {
        auto status = storage->Transact([&](ITransaction& t) {
            work(t);
            return true;
        });
        ASSERT_TRUE(status.Ok()) << status.ErrorMessage();
    }
    // Static, so that the tests' lambdas can call it without capturing `this`. Fields not set here
    // keep their defaults, which the first test relies on when it expects an empty fbId.
    static AccountRecord Account(const std::string& uid) {
        AccountRecord account;
        account.uid = uid;
        account.secretBox = "box-" + uid;
        account.created = 1000;
        return account;
    }

    // Must stay above `storage`: members are destroyed in reverse order, so the storage closes
    // before its database goes.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<IStorage> storage;
};

TEST_P(StorageTest, AccountsAreCreatedOnceAndReadBack) {
    Run([](ITransaction& t) {
        EXPECT_TRUE(t.InsertAccount(Account("u1")));
        // A duplicate answers false and must not spoil the transaction, since the reads below go
        // on in it. In PostgreSQL a failed statement would block every later one until the
        // rollback.
        EXPECT_FALSE(t.InsertAccount(Account("u1")));
        auto found = t.FindAccount("u1");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->secretBox, "box-u1");
        EXPECT_EQ(found->fbId, "");
        EXPECT_EQ(found->privateData, "");
        EXPECT_EQ(found->revision, 0);
        EXPECT_FALSE(t.FindAccount("u2").has_value());
    });
}

TEST_P(StorageTest, FacebookIdBelongsToOneAccount) {
    Run([](ITransaction& t) {
        t.InsertAccount(Account("u1"));
        t.InsertAccount(Account("u2"));
        EXPECT_TRUE(t.SetFbId("u1", "fb1"));
        // The refused claim must change neither side: "fb1" still leads to u1, and u2 keeps its
        // empty id.
        EXPECT_FALSE(t.SetFbId("u2", "fb1"));
        EXPECT_EQ(t.FindUidByFbId("fb1").value_or(""), "u1");
        EXPECT_EQ(t.FindAccount("u2")->fbId, "");
        EXPECT_FALSE(t.FindUidByFbId("fb2").has_value());
    });
}

TEST_P(StorageTest, WorkThatAnswersFalseOrFailsChangesNothing) {
    auto status = storage->Transact([](ITransaction& t) {
        t.InsertAccount(Account("u1"));
        return false;
    });
    // Answering false is a normal way to give up the changes, so the status is still good although
    // u1 is not kept.
    EXPECT_TRUE(status.Ok());
    status = storage->Transact([](ITransaction& t) -> bool {
        t.InsertAccount(Account("u2"));
        t.AppendInbox("nobody", "{}", "", 1);  // no such account: a database-level failure
        return true;
    });
    // Here the work answered true, yet the failed append must turn the status bad and take the
    // earlier insert of u2 back with it.
    EXPECT_FALSE(status.Ok());
    Run([](ITransaction& t) {
        EXPECT_FALSE(t.FindAccount("u1").has_value());
        EXPECT_FALSE(t.FindAccount("u2").has_value());
    });
}

TEST_P(StorageTest, TextsWithQuotesAndMetacharactersRoundTrip) {
    // Holds what could end or alter an SQL statement, a path or a LIKE pattern: quotes, a comment
    // mark, "../", a backslash, "%" and "_", plus a three-byte UTF-8 character.
    const std::string hostile = "'; DROP TABLE accounts; -- ../../\"\\ \xE2\x82\xAC %_";
    Run([&](ITransaction& t) {
        auto account = Account(hostile);
        EXPECT_TRUE(t.InsertAccount(account));
        // The quote inside the text makes the second document invalid JSON, so a storage has to
        // take documents as plain text without parsing them.
        t.SetDocuments(hostile, hostile, "{\"a\":\"" + hostile + "\"}", 7);
        t.SetFriends(hostile, {hostile, "x"});
    });
    Reopen();
    Run([&](ITransaction& t) {
        auto found = t.FindAccount(hostile);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->privateData, hostile);
        EXPECT_EQ(found->revision, 7);
        EXPECT_EQ(t.Friends(hostile), (std::vector<std::string>{hostile, "x"}));
    });
}

TEST_P(StorageTest, InboxNumbersRiseAndAreNeverReused) {
    Run([](ITransaction& t) {
        t.InsertAccount(Account("u1"));
        t.InsertAccount(Account("u2"));
        EXPECT_EQ(t.AppendInbox("u1", "a", "fb2", 10), 1);
        EXPECT_EQ(t.AppendInbox("u1", "b", "fb2", 11), 2);
        // Numbering is per account: u2 starts at 1 although u1 has already reached 2.
        EXPECT_EQ(t.AppendInbox("u2", "c", "fb1", 12), 1);
        EXPECT_EQ(t.AppendInbox("u1", "d", "fb3", 13), 3);
        t.DeleteInbox("u1", 3);
        // Deleting a number that does not exist is no error and leaves the other messages alone.
        t.DeleteInbox("u1", 99);
    });
    Reopen();
    Run([](ITransaction& t) {
        // Message 3, the highest, was deleted, so taking the highest remaining number plus one
        // would give 3 again. Expecting 4 after a reopen means the counter itself is stored. The
        // list below runs newest first: 4, 2, 1.
        EXPECT_EQ(t.AppendInbox("u1", "e", "fb2", 14), 4);
        auto inbox = t.ListInbox("u1");
        ASSERT_EQ(inbox.size(), 3u);
        EXPECT_EQ(inbox[0].seqId, 4);
        EXPECT_EQ(inbox[1].seqId, 2);
        EXPECT_EQ(inbox[2].seqId, 1);
        EXPECT_EQ(inbox[1].payload, "b");
        EXPECT_EQ(inbox[1].senderFbId, "fb2");
        EXPECT_EQ(inbox[1].time, 11);
        EXPECT_EQ(t.CountInbox("u1"), 3);
        EXPECT_EQ(t.CountInbox("u2"), 1);
    });
}

TEST_P(StorageTest, SessionsExpireByLastUse) {
    Run([](ITransaction& t) {
        t.InsertAccount(Account("u1"));
        t.InsertSession({"h1", "u1", 100, 100});
        t.InsertSession({"h2", "u1", 100, 100});
        t.TouchSession("h2", 500);
        EXPECT_EQ(t.DeleteSessionsUsedBefore(300, 10), 1);
        EXPECT_FALSE(t.FindSession("h1").has_value());
        auto kept = t.FindSession("h2");
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->uid, "u1");
        EXPECT_EQ(kept->lastUsed, 500);
    });
}

// A signed-in request reads its session with its account in one statement: every column of
// both comes back as the separate lookups give them, and a session without its account (or no
// session) finds nothing.
TEST_P(StorageTest, ASessionIsFoundWithItsWholeAccount) {
    Run([](ITransaction& t) {
        AccountRecord linked{"u1", "box-u1", "fb1", "{\"Revision\":7}", "{\"Level\":3}", 7, "fcm", "push-1", 1000};
        ASSERT_TRUE(t.InsertAccount(linked));
        ASSERT_TRUE(t.InsertAccount(Account("u2")));
        t.InsertSession({"h1", "u1", 100, 200});
        t.InsertSession({"h2", "u2", 300, 400});
        t.InsertSession({"orphan", "gone", 1, 1});

        for (const char* hash : {"h1", "h2"}) {
            auto found = t.FindSessionAccount(hash);
            ASSERT_TRUE(found.has_value()) << hash;
            auto session = t.FindSession(hash);
            auto account = t.FindAccount(session->uid);
            EXPECT_EQ(found->session.tokenHash, session->tokenHash) << hash;
            EXPECT_EQ(found->session.uid, session->uid) << hash;
            EXPECT_EQ(found->session.created, session->created) << hash;
            EXPECT_EQ(found->session.lastUsed, session->lastUsed) << hash;
            const auto& a = found->account;
            EXPECT_EQ(std::tie(a.uid, a.secretBox, a.fbId, a.privateData, a.publicData, a.revision, a.pushSystem,
                               a.pushId, a.created),
                      std::tie(account->uid, account->secretBox, account->fbId, account->privateData,
                               account->publicData, account->revision, account->pushSystem, account->pushId,
                               account->created))
                << hash;
        }
        EXPECT_EQ(t.FindSessionAccount("h1")->account.fbId, "fb1");
        EXPECT_EQ(t.FindSessionAccount("h1")->account.revision, 7);
        EXPECT_EQ(t.FindSessionAccount("h1")->account.pushId, "push-1");
        EXPECT_EQ(t.FindSessionAccount("h1")->session.lastUsed, 200);
        EXPECT_EQ(t.FindSessionAccount("h2")->account.fbId, "");
        EXPECT_FALSE(t.FindSessionAccount("orphan").has_value());
        EXPECT_FALSE(t.FindSessionAccount("unknown").has_value());
    });
}

// A save in one statement stores only for a session used after the given moment and a revision
// above the stored one; whatever it refuses leaves the account as it was.
TEST_P(StorageTest, ASaveOfASessionStoresOnlyANewerRevisionOfALiveSession) {
    Run([](ITransaction& t) {
        ASSERT_TRUE(t.InsertAccount(Account("u1")));
        ASSERT_TRUE(t.InsertAccount(Account("u2")));
        t.InsertSession({"h1", "u1", 100, 500});
        t.InsertSession({"h2", "u2", 100, 500});
        t.InsertSession({"orphan", "gone", 100, 500});
        t.SetDocuments("u1", "{\"Revision\":5}", "{\"kept\":1}", 5);
    });
    struct Case {
        const char* what;
        const char* hash;
        int64_t usedAfter;
        int64_t revision;
        bool stores;
    };
    const Case cases[] = {
        {"an older revision", "h1", 400, 4, false},
        {"the same revision", "h1", 400, 5, false},
        {"a session last used at the moment given", "h1", 500, 6, false},
        {"a session last used before it", "h1", 600, 6, false},
        {"an unknown session", "unknown", 0, 6, false},
        {"a session without its account", "orphan", 0, 6, false},
        {"a newer revision of a live session", "h1", 499, 6, true},
        {"a much newer one", "h1", 0, 900, true},
    };
    int64_t stored = 5;
    std::string storedPublic = "{\"kept\":1}";
    for (const auto& c : cases) {
        const std::string document = "{\"Revision\":" + std::to_string(c.revision) + "}";
        bool answered = !c.stores;
        auto status = storage->TransactStatement(
            [&](ITransaction& t) { answered = t.SetDocumentsOfSession(c.hash, c.usedAfter, document,
                                                                  "{\"at\":" + std::to_string(c.revision) + "}", c.revision); });
        ASSERT_TRUE(status.Ok()) << c.what << ": " << status.ErrorMessage();
        EXPECT_EQ(answered, c.stores) << c.what;
        if (c.stores) stored = c.revision, storedPublic = "{\"at\":" + std::to_string(c.revision) + "}";
        Run([&](ITransaction& t) {
            EXPECT_EQ(t.FindAccount("u1")->revision, stored) << c.what;
            EXPECT_EQ(t.FindAccount("u1")->publicData, storedPublic) << c.what;
            EXPECT_EQ(t.FindAccount("u2")->revision, 0) << c.what;
            EXPECT_EQ(t.FindSession("h1")->lastUsed, 500) << c.what;
        });
    }
}

// Idle sessions go in batches of a bounded size, the longest unused first, so that one request
// never pays for a backlog of any size.
TEST_P(StorageTest, IdleSessionsGoInBoundedBatchesLongestUnusedFirst) {
    Run([](ITransaction& t) {
        for (int i = 0; i < 7; ++i) t.InsertSession({"h" + std::to_string(i), "u1", 10, 100 - i});
        t.InsertSession({"fresh", "u1", 10, 1000});
        EXPECT_EQ(t.DeleteSessionsUsedBefore(500, 3), 3);
        for (int i : {4, 5, 6}) EXPECT_FALSE(t.FindSession("h" + std::to_string(i)).has_value()) << i;
        for (int i : {0, 1, 2, 3}) EXPECT_TRUE(t.FindSession("h" + std::to_string(i)).has_value()) << i;
        EXPECT_EQ(t.DeleteSessionsUsedBefore(500, 3), 3);
        EXPECT_EQ(t.DeleteSessionsUsedBefore(500, 3), 1);
        EXPECT_EQ(t.DeleteSessionsUsedBefore(500, 3), 0);
        EXPECT_TRUE(t.FindSession("fresh").has_value());
    });
}

// Trimming keeps an account's newest sessions by creation, whatever their last use, and leaves
// other accounts' alone.
TEST_P(StorageTest, TrimmingKeepsTheNewestSessionsOfOneAccount) {
    Run([](ITransaction& t) {
        for (int i = 0; i < 5; ++i) t.InsertSession({"a" + std::to_string(i), "u1", 100 + i, 900 - i});
        t.InsertSession({"b0", "u2", 1, 1});
        EXPECT_EQ(t.TrimSessions("u1", 5), 0);
        EXPECT_EQ(t.TrimSessions("u1", 2), 3);
        for (int i : {0, 1, 2}) EXPECT_FALSE(t.FindSession("a" + std::to_string(i)).has_value()) << i;
        for (int i : {3, 4}) EXPECT_TRUE(t.FindSession("a" + std::to_string(i)).has_value()) << i;
        EXPECT_TRUE(t.FindSession("b0").has_value());
        EXPECT_EQ(t.TrimSessions("u1", 0), 2);
        EXPECT_EQ(t.TrimSessions("nobody", 0), 0);
    });
}

TEST_P(StorageTest, PaymentsAreRecordedOncePerOrder) {
    Run([](ITransaction& t) {
        PaymentRecord payment{"order-1", "u1", "coins_1", 5, 990000, "EUR", "fp", 10};
        EXPECT_TRUE(t.InsertPayment(payment));
        // The repeated order carries another price to show that the first record wins: the second
        // insert is refused and 990000 stays.
        payment.priceMicros = 1;
        EXPECT_FALSE(t.InsertPayment(payment));
        auto payments = t.ListPayments("u1");
        ASSERT_EQ(payments.size(), 1u);
        EXPECT_EQ(payments[0].priceMicros, 990000);
        EXPECT_EQ(payments[0].currency, "EUR");
    });
}

TEST_P(StorageTest, PushesAreListedAfterAnId) {
    Run([](ITransaction& t) {
        PushRecord push{0, "u1", "fb1", "fb2", "android", "device", "title", "text", 9};
        // The id in the record is 0; the real one is assigned on insert and returned. Ids must
        // rise, because a reader passes the last id it saw and gets only what came later, without
        // that push itself.
        const int64_t first = t.InsertPush(push);
        push.title = "second";
        const int64_t second = t.InsertPush(push);
        EXPECT_GT(second, first);
        EXPECT_EQ(t.ListPushes(0).size(), 2u);
        auto later = t.ListPushes(first);
        ASSERT_EQ(later.size(), 1u);
        EXPECT_EQ(later[0].title, "second");
    });
}

// A limit of 3 per minute, counted in slots of 1 s: a slot counts while any of it lies in the
// minute before now, so an event counts for at least a minute and never more than 61 s.
TEST_P(StorageTest, RateLimitCountsPerBucketWithinTheWindow) {
    constexpr int64_t Minute = 60'000;
    const struct {
        const char* bucket;
        int64_t now;
        bool granted;
        const char* why;
    } steps[] = {
        {"b", 1'000'000, true, "first"},
        {"b", 1'000'500, true, "same slot"},
        {"b", 1'031'000, true, "third in the window"},
        {"b", 1'059'999, false, "fourth in the window"},
        {"other", 1'059'999, true, "buckets count apart"},
        {"b", 1'060'000, false, "the first slot (1000000..1000999) still overlaps the window"},
        {"b", 1'060'999, false, "still overlaps by a millisecond"},
        {"b", 1'061'000, true, "the first two events left with their slot"},
        {"b", 1'061'001, true, "one left room"},
        {"b", 1'061'002, false, "full again"},
        {"b", 1'091'500, false, "the third event's slot (1031000..1031999) still counts"},
        {"b", 1'092'000, true, "it no longer does"},
        {"b", 1'000'000 + 10 * Minute, true, "long after, the count starts afresh"},
    };
    Run([&](ITransaction& t) {
        for (const auto& step : steps) {
            EXPECT_EQ(t.TakeRate(step.bucket, step.now, Minute, 3), step.granted) << step.now << ": " << step.why;
        }
    });
}

// Every step of a limit reads and writes a bounded number of rows, however many events it saw;
// old counts of buckets nobody uses again go in bounded batches.
TEST_P(StorageTest, RateCountsStayBoundedAndOldOnesGoInBatches) {
    Run([](ITransaction& t) {
        for (int64_t i = 0; i < 2000; ++i) EXPECT_TRUE(t.TakeRate("busy", 1'000'000 + i * 50, 60'000, 1'000'000));
        for (int i = 0; i < 5; ++i) t.TakeRate("idle" + std::to_string(i), 1'000 + i, 60'000, 10);
        // "busy" keeps only the slots of its window (at most 61 of 1 s); the five idle buckets
        // one row each, all older than the cutoff.
        EXPECT_EQ(t.DeleteRateCountsBefore(500'000, 3), 3);
        EXPECT_EQ(t.DeleteRateCountsBefore(500'000, 3), 2);
        EXPECT_EQ(t.DeleteRateCountsBefore(500'000, 3), 0);
        EXPECT_LE(t.DeleteRateCountsBefore(2'000'000, 100), 61);
    });
}

TEST_P(StorageTest, GraphFriendshipsAreMutualAndListedById) {
    Run([](ITransaction& t) {
        t.UpsertGraphUser({"b", "Bea", "pic-b", true});
        t.UpsertGraphUser({"a", "Al", "pic-a", false});
        t.UpsertGraphUser({"c", "Cy", "pic-c", true});
        t.UpsertGraphUser({"a", "Alan", "pic-a2", true});
        t.AddGraphFriendship("a", "c");
        t.AddGraphFriendship("b", "a");
        t.AddGraphFriendship("a", "b");
        EXPECT_TRUE(t.AreGraphFriends("c", "a"));
        EXPECT_FALSE(t.AreGraphFriends("b", "c"));
        auto friends = t.ListGraphFriends("a");
        ASSERT_EQ(friends.size(), 2u);
        EXPECT_EQ(friends[0].id, "b");
        EXPECT_EQ(friends[1].id, "c");
        EXPECT_EQ(t.FindGraphUser("a")->name, "Alan");
        EXPECT_TRUE(t.FindGraphUser("a")->hasApp);
        auto users = t.ListGraphUsers(2);
        ASSERT_EQ(users.size(), 2u);
        EXPECT_EQ(users[0].id, "a");
        EXPECT_EQ(users[1].id, "b");
        EXPECT_EQ(t.ListGraphUsers(10).size(), 3u);
    });
}

TEST_P(StorageTest, GraphTokensRequestsAndPosts) {
    Run([](ITransaction& t) {
        t.InsertGraphToken({"th", "a", "app", 1, 2});
        EXPECT_EQ(t.FindGraphToken("th")->userId, "a");
        EXPECT_FALSE(t.FindGraphToken("other").has_value());

        const int64_t r1 = t.InsertAppRequest({0, "app", "a", "b", "m1", "d1", 5});
        const int64_t r2 = t.InsertAppRequest({0, "app", "c", "b", "m2", "d2", 6});
        // Same receiver but another app, so it must not show up in the listing for "app".
        t.InsertAppRequest({0, "other-app", "a", "b", "m3", "d3", 7});
        auto listed = t.ListAppRequests("b", "app");
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].id, r1);
        EXPECT_EQ(listed[1].data, "d2");
        t.DeleteAppRequest(r1);
        EXPECT_FALSE(t.FindAppRequest(r1).has_value());
        EXPECT_EQ(t.FindAppRequest(r2)->fromId, "c");

        const int64_t post = t.InsertPost({0, "a", "https://example.invalid/p", "t", "d", 9, 0});
        EXPECT_TRUE(t.AddReaction(post, "b"));
        EXPECT_FALSE(t.AddReaction(post, "b"));
        EXPECT_TRUE(t.AddReaction(post, "c"));
        t.AddExtraReactions(post, 10);
        // Two people reacted, since the repeat by "b" was refused, and 10 extra were added: 2 + 10
        // = 12.
        EXPECT_EQ(t.FindPost(post)->reactions, 12);
        EXPECT_FALSE(t.FindPost(post + 100).has_value());
    });
}

INSTANTIATE_TEST_SUITE_P(Storages, StorageTest, ::testing::ValuesIn(Testing::TestStorageKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Vorn::Server::Storage
