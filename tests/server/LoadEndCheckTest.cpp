// vorn-load's end check against a real database made by the backend's own schema: it must find
// every acknowledged save that is missing or went back, every acknowledged message that was
// neither seen by its recipient nor is still in the inbox, and every message stored under two
// numbers, and nothing else.
#include "server/support/TestDatabase.h"
#include "vorn-load/EndCheck.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace Vorn::Testing {
namespace {

void Execute(PGconn* connection, const std::string& sql) {
    PGresult* result = PQexec(connection, sql.c_str());
    ASSERT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
    PQclear(result);
}

TEST(LoadEndCheckTest, FindsLostSavesAndMessagesAndMessagesStoredTwiceOnly) {
    TestDatabase database("postgresql");
    ASSERT_TRUE(database.Open()) << "the backend makes its tables";
    PGconn* connection = PQconnectdb(database.DbSpec().c_str());
    ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
    // uid, stored revision
    const std::vector<std::pair<std::string, int>> accounts = {{"a1", 5}, {"a2", 7}, {"a3", 3}, {"r1", 0}};
    for (const auto& [uid, revision] : accounts) {
        Execute(connection, "INSERT INTO accounts (uid, secret_box, revision, created) VALUES ('" + uid + "', 'x', " +
                                std::to_string(revision) + ", 0)");
    }
    const auto message = [](int seqId, const std::string& id) {
        return "('r1', " + std::to_string(seqId) + ", '{\"m\":\"" + id + "\",\"gift\":\"coins\"}', 's', 0)";
    };
    Execute(connection, "INSERT INTO inbox (uid, seq_id, payload, sender_fb_id, time) VALUES " + message(1, "present") +
                            ", " + message(3, "seen-and-stored-again") + ", " + message(4, "stored-twice") + ", " +
                            message(5, "stored-twice"));
    PQfinish(connection);

    Load::Acknowledged acks;
    acks.revisions = {{"a1", 5},    // stored as acknowledged
                      {"a2", 6},    // a newer one stored since: fine
                      {"a3", 4},    // went back: lost
                      {"gone", 1}}; // the account is not there at all: lost
    acks.messages["r1"] = {"seen", "present", "lost"};
    // Seen under its number, and still in the inbox under the same one: stored once.
    acks.seen["r1"] = {{"seen", {2}}, {"present", {1}}, {"seen-and-stored-again", {6}}};
    const auto result = Load::CheckAgainstDatabase(database.DbSpec(), acks);
    ASSERT_TRUE(result.ran) << result.error;
    EXPECT_EQ(result.savesChecked, 4);
    EXPECT_EQ(result.savesMissing, 2);
    EXPECT_EQ(result.messagesChecked, 3);
    EXPECT_EQ(result.messagesLost, 1);
    EXPECT_EQ(result.messagesTwice, 2);
    EXPECT_NE(result.firstProblem.find("a3"), std::string::npos) << result.firstProblem;

    // Nothing acknowledged: nothing to find.
    const auto empty = Load::CheckAgainstDatabase(database.DbSpec(), {});
    EXPECT_TRUE(empty.ran) << empty.error;
    EXPECT_EQ(empty.savesMissing + empty.messagesLost + empty.messagesTwice, 0);
}

TEST(LoadEndCheckTest, ADatabaseThatCannotBeReachedIsAnErrorNotAPass) {
    const auto result = Load::CheckAgainstDatabase("postgresql://vorn@127.0.0.1:1/none?connect_timeout=2", {});
    EXPECT_FALSE(result.ran);
    EXPECT_NE(result.error.find("cannot connect"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace Vorn::Testing
