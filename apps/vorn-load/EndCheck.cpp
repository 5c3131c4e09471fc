/*
 * Compares what a load run was told had been stored with what PostgreSQL holds afterwards.
 * CheckAgainstDatabase reads the revisions and inbox rows of the accounts concerned in two
 * queries, then counts saves that are missing, messages that are lost and messages stored more
 * than once. A failed connection or query returns early with an error, and only a check that
 * reached its end sets ran, so the counts mean nothing without it.
 */
#include "EndCheck.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Vorn::Load {

namespace {

// A PostgreSQL text array of plain ids (hex uids: nothing to escape).
std::string ArrayLiteral(const std::vector<std::string>& ids) {
    // No ids give {}, an empty array that matches no row.
    std::string text = "{";
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ',';
        text += ids[i];
    }
    return text + "}";
}

// The message id vorn-load puts into each payload: {"m":"ID"}.
std::string MessageId(const std::string& payload) {
    // The 5 skips the searched text itself: in {"m":"a1"} it starts at 1, the id at 6 and the
    // closing quote is at 8, which leaves 2 characters.
    const auto start = payload.find("\"m\":\"");
    if (start == std::string::npos) return "";
    const auto end = payload.find('"', start + 5);
    return end == std::string::npos ? "" : payload.substr(start + 5, end - start - 5);
}

}  // namespace

EndCheckResult CheckAgainstDatabase(const std::string& uri, const Acknowledged& acks) {
    EndCheckResult result;
    // libpq hands back a connection object even when connecting fails; it carries the error
    // message and still has to be released with PQfinish.
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.c_str()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        result.error = std::string("cannot connect for the end check: ") + PQerrorMessage(connection.get());
        return result;
    }
    std::vector<std::string> uids;
    // An account with both saves and messages is listed twice, which does no harm: ANY tests
    // membership, so its rows come back once.
    for (const auto& [uid, revision] : acks.revisions) uids.push_back(uid);
    for (const auto& [uid, ids] : acks.messages) uids.push_back(uid);
    const std::string array = ArrayLiteral(uids);
    // Points into array, which has to stay alive and unchanged for both queries.
    const char* values[] = {array.c_str()};

    std::map<std::string, int64_t> stored;
    {
        std::unique_ptr<PGresult, decltype(&PQclear)> rows(
            PQexecParams(connection.get(), "SELECT uid, revision FROM accounts WHERE uid = ANY($1::text[])", 1,
                         nullptr, values, nullptr, nullptr, 0),
            &PQclear);
        if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK) {
            result.error = std::string("end check: ") + PQerrorMessage(connection.get());
            return result;
        }
        for (int i = 0; i < PQntuples(rows.get()); ++i) {
            stored[PQgetvalue(rows.get(), i, 0)] = std::stoll(PQgetvalue(rows.get(), i, 1));
        }
    }
    for (const auto& [uid, revision] : acks.revisions) {
        ++result.savesChecked;
        const auto found = stored.find(uid);
        // An account without a row counts as -1, below any revision from 0 up. A newer stored
        // revision is fine: for an acknowledged 7, a stored 9 passes and 5 is missing.
        const int64_t have = found == stored.end() ? -1 : found->second;
        if (have < revision) {
            ++result.savesMissing;
            if (result.firstProblem.empty()) {
                result.firstProblem = "account " + uid + ": acknowledged revision " + std::to_string(revision) +
                                      ", stored " + std::to_string(have);
            }
        }
    }

    // Per recipient and message id, the numbers it is stored under: those seen and those left.
    std::map<std::string, std::map<std::string, std::set<int64_t>>> inboxes = acks.seen;
    {
        std::unique_ptr<PGresult, decltype(&PQclear)> rows(
            PQexecParams(connection.get(), "SELECT uid, payload, seq_id FROM inbox WHERE uid = ANY($1::text[])", 1, nullptr,
                         values, nullptr, nullptr, 0),
            &PQclear);
        if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK) {
            result.error = std::string("end check: ") + PQerrorMessage(connection.get());
            return result;
        }
        for (int i = 0; i < PQntuples(rows.get()); ++i) {
            // The set holds distinct numbers, so a message seen as 12 and still stored as 12
            // counts once, while 12 and 15 are two copies.
            inboxes[PQgetvalue(rows.get(), i, 0)][MessageId(PQgetvalue(rows.get(), i, 1))].insert(
                std::strtoll(PQgetvalue(rows.get(), i, 2), nullptr, 10));
        }
    }
    for (const auto& [uid, ids] : acks.messages) {
        const auto present = inboxes.find(uid);
        for (const auto& id : ids) {
            ++result.messagesChecked;
            // Lost means neither seen during the run nor left in the inbox.
            if (present == inboxes.end() || !present->second.count(id)) {
                ++result.messagesLost;
                if (result.firstProblem.empty()) result.firstProblem = "message " + id + " to " + uid + " lost";
            }
        }
    }
    // Covers each message in the merged inboxes, acknowledged or not. firstProblem names a
    // duplicate only if no save was missing and no message lost.
    for (const auto& [uid, messages] : inboxes) {
        for (const auto& [id, numbers] : messages) {
            if (numbers.size() < 2) continue;
            ++result.messagesTwice;
            if (result.firstProblem.empty()) {
                result.firstProblem = "message " + id + " to " + uid + " stored " + std::to_string(numbers.size()) + " times";
            }
        }
    }
    result.ran = true;
    return result;
}

}  // namespace Vorn::Load
