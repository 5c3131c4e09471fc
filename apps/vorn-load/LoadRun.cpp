/*
 * Simulates many players on one thread, each registering, linking and then choosing actions at
 * random with pauses between them. Engine first posts the players and their friendships to the
 * graph, then loops over a timer heap and libcurl's multi interface. A due timer leads to Fire,
 * which prepares and sends a request; its completion goes to Finish, which records the outcome and
 * sets the next timer, for a retry, an immediate delete or a pause. Results gather in an interval
 * collection that Report merges into the total, while acknowledged saves and posts are noted for a
 * later comparison.
 */
#include "LoadRun.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <queue>
#include <random>

namespace Vorn::Load {

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

enum class Action { Register, GraphLogin, Link, Save, Poll, DeleteMessage, Lookup, Post, Login, Payment };

const char* ActionName(Action action) {
    switch (action) {
        case Action::Register: return "register";
        case Action::GraphLogin: return "graph login";
        case Action::Link: return "link";
        case Action::Save: return "save";
        case Action::Poll: return "poll";
        case Action::DeleteMessage: return "delete";
        case Action::Lookup: return "lookup";
        case Action::Post: return "post";
        case Action::Login: return "login";
        case Action::Payment: return "payment";
    }
    return "?";
}

// State of one simulated player. Until the run winds down, a player has either one timer or one
// request in flight, never both, so a single set of request fields is enough. Those fields must
// stay unchanged from the first try to the end of the retry, because the retry sends them again
// without preparing anything.
struct Player {
    int index = 0;
    std::string fbId;
    std::string uid, secret, session, fbToken;
    bool playing = false;  // registered and linked
    int64_t revision = 0;  // the highest revision sent (a save whose answer was lost may be stored)
    int64_t messages = 0;
    int64_t payments = 0;
    std::vector<int> friends;
    // The request in flight.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Stays set until the next preparation, since Finish uses it to decide which statuses count as
    // success and how to read the answer.
    Action action = Action::Register;
    // 0 on the first try and 1 on the retry. Finish sets it back to 0 once the request is settled,
    // which makes the next Fire prepare a new action.
    int attempt = 0;
    std::string firstFailure;
    Clock::time_point started;
    std::string url, method, body, answer;
    int target = -1;  // the friend of a post or lookup
    std::string messageId;
    std::string requestId;  // of a post, the same on its retry
    int64_t sentRevision = 0;
    int64_t deleteSeqId = 0;
    // Above 0 while a chain of deletes follows a poll; Choose then picks nothing but the next
    // delete.
    int deletesLeft = 0;
};

// Gives two characters per byte, so 16 bytes make 32. The buffer has one more place because
// sodium_bin2hex writes a terminating NUL, which is dropped before returning.
std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.pop_back();
    return hex;
}

// Write callback for libcurl, which may call it several times per answer. Returning fewer bytes
// than were offered makes the transfer fail with a write error, so Finish handles an answer over 4
// MiB as a transport failure, with a retry.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<std::string*>(user);
    // Answers of the game's protocol are small; a runaway one is cut.
    if (answer->size() + size * count > 4 * 1024 * 1024) return 0;
    answer->append(data, size * count);
    return size * count;
}

std::string Base64(const std::string& bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The encoded length from libsodium counts the terminating NUL, which must not end up in the
    // string: 3 bytes need a buffer of 5 for 4 characters.
    out.resize(out.size() - 1);
    return out;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Keeps references to the settings and result objects of its creator, which must outlive it. All
// its state is used from one thread, so nothing is locked.
class Engine {
public:
    Engine(const LoadSettings& settings, Acknowledged& acks, LatencyStats& total, int& ready)
        : _s(settings), _acks(acks), _total(total), _ready(ready), _random(std::random_device{}()) {}

    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last, as libcurl requires. This also covers transfers still running when the loop gave up.
    // If seeding failed, the handles are still null and are skipped.
    ~Engine() {
        for (auto& p : _players) {
            if (p.easy) {
                curl_multi_remove_handle(_multi, p.easy);
                curl_easy_cleanup(p.easy);
            }
            curl_slist_free_all(p.headers);
        }
        if (_multi) curl_multi_cleanup(_multi);
    }

    bool Seed() {
        // The only resize of the vector. Later, libcurl holds pointers to players and to their
        // answer strings, so growing it during a run would leave those pointers dangling.
        _players.resize(static_cast<size_t>(_s.players));
        Json users = Json::array();
        Json friendships = Json::array();
        // Players form a ring, and each links to the next `half` players, with the link entered on
        // both sides. With 10 players and 4 friends each, half is 2: player 9 links forward to 0
        // and 1 and is linked from 7 and 8. A setting of 0 or 1 still gives half = 1.
        const int half = std::max(1, _s.friendsPerPlayer / 2);
        for (int i = 0; i < _s.players; ++i) {
            auto& p = _players[static_cast<size_t>(i)];
            p.index = i;
            p.fbId = _s.idPrefix + std::to_string(i);
            users.push_back({{"id", p.fbId}, {"name", "Player " + std::to_string(i)}, {"picture", ""}, {"hasApp", true}});
            for (int k = 1; k <= half && _s.players > 1; ++k) {
                const int j = (i + k) % _s.players;
                // In a ring no larger than `half`, the step comes back to the player itself: with
                // 3 players and k = 3, j equals i.
                if (j == i) continue;
                friendships.push_back({p.fbId, _s.idPrefix + std::to_string(j)});
                p.friends.push_back(j);
                _players[static_cast<size_t>(j)].friends.push_back(i);
            }
        }
        // In batches: the seeding answers 413 beyond its body limit.
        for (size_t start = 0; start < users.size(); start += 2000) {
            Json batch = {{"users", Json::array()}, {"friendships", Json::array()}};
            for (size_t i = start; i < std::min(users.size(), start + 2000); ++i) batch["users"].push_back(users[i]);
            if (!SeedPost(batch)) return false;
        }
        // Friendships go out after all the users, so that the ids they name have already been
        // posted. 4500 entries would go as 2000, 2000 and 500.
        for (size_t start = 0; start < friendships.size(); start += 2000) {
            Json batch = {{"users", Json::array()}, {"friendships", Json::array()}};
            for (size_t i = start; i < std::min(friendships.size(), start + 2000); ++i) {
                batch["friendships"].push_back(friendships[i]);
            }
            if (!SeedPost(batch)) return false;
        }
        return true;
    }

    void Run(double& elapsed) {
        _multi = curl_multi_init();
        // Leaves room in the connection cache for one kept-alive connection per player plus some
        // spare. With a smaller cache libcurl would close idle connections, and reconnecting would
        // add to the measured latencies.
        curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(_s.players + 16));
        const auto begin = Clock::now();
        for (auto& p : _players) {
            // Spreads the first requests evenly over the ramp: with 10 seconds and 100 players,
            // player 50 starts after 5 seconds. The value is in milliseconds and is turned into
            // microseconds on the next line.
            const double at = _s.players > 1 ? _s.rampSeconds * 1000.0 * p.index / _s.players : 0;
            Schedule(p, begin + std::chrono::microseconds(static_cast<int64_t>(at * 1000)));
        }
        const auto end = begin + std::chrono::milliseconds(static_cast<int64_t>(_s.seconds * 1000));
        const auto report = std::chrono::milliseconds(static_cast<int64_t>(_s.reportSeconds * 1000));
        auto nextReport = begin + report;
        auto intervalStart = begin;
        int running = 0;
        for (;;) {
            const auto now = Clock::now();
            const bool stopping = now >= end;
            // Starts everything that is due. The heap has the earliest time on top, so the first
            // timer in the future ends the search.
            while (!_timers.empty() && _timers.top().first <= now) {
                const int index = _timers.top().second;
                _timers.pop();
                auto& p = _players[static_cast<size_t>(index)];
                // Dropping the timer without setting another retires the player. This also ends a
                // chain of deletes that is still under way.
                if (stopping && p.attempt == 0) continue;  // no new requests after the end; retries still run
                Fire(p);
            }
            curl_multi_perform(_multi, &running);
            while (CURLMsg* message = curl_multi_info_read(_multi, &running)) {
                if (message->msg != CURLMSG_DONE) continue;
                Player* p = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &p);
                // The result has to be copied before the handle is removed, because removal
                // invalidates the message. The removal in turn must come before the player's next
                // Fire, which adds the same easy handle again.
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(_multi, message->easy_handle);
                _inFlight--;
                Finish(*p, code);
            }
            // The second condition is the same as that of the normal exit below, so the last
            // partial interval is merged into the total before the loop ends.
            if (now >= nextReport || (stopping && _inFlight == 0 && !HasRetries())) {
                Report(Ms(now - begin) / 1000.0, Ms(now - intervalStart) / 1000.0);
                intervalStart = now;
                nextReport = now + report;
            }
            if (stopping && _inFlight == 0 && !HasRetries()) break;
            // Upper bound on winding down: with a timeout of 10 seconds the loop gives up 20
            // seconds after the end, even if requests or retries remain.
            if (stopping && now > end + std::chrono::seconds(_s.timeoutSeconds + 10)) break;
            int wait = 50;
            if (!_timers.empty()) {
                // Sleeps until the next timer, but at most 50 ms, so that the end of the run and
                // the report times are noticed promptly. An overdue timer gives a negative
                // difference, which becomes 0. Network activity ends the wait early.
                wait = static_cast<int>(std::clamp<double>(Ms(_timers.top().first - Clock::now()), 0, 50));
            }
            curl_multi_poll(_multi, nullptr, 0, wait, nullptr);
        }
        elapsed = Ms(Clock::now() - begin) / 1000.0;
    }

private:
    // Blocking request on a handle of its own, outside the multi interface, as nothing else runs
    // during seeding. Only a 204 counts as success. `text` must live until the transfer ends,
    // because libcurl does not copy the data given as CURLOPT_POSTFIELDS.
    bool SeedPost(const Json& body) {
        CURL* easy = curl_easy_init();
        std::string answer;
        const std::string url = _s.graphUrl + "test/seed";
        const std::string text = body.dump();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, text.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(text.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, 60L);
        const CURLcode code = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
        if (code != CURLE_OK || status != 204) {
            std::fprintf(stderr, "vorn-load: seeding the graph at %s failed: %s (status %ld) %s\n", url.c_str(),
                         curl_easy_strerror(code), status, answer.c_str());
            return false;
        }
        return true;
    }

    // Counts retries that are scheduled but not yet sent. During the wait such a request is not in
    // flight, so without this check the loop could end before the retry goes out.
    bool HasRetries() const { return _retriesPending > 0; }

    void Schedule(Player& p, Clock::time_point at) { _timers.push({at, p.index}); }

    // Draws a pause from an exponential distribution with a mean of `thinkMs`, so players drift
    // apart instead of sending in step. The mean is held to at least 1 ms, which also avoids a
    // division by zero.
    void Think(Player& p) {
        std::exponential_distribution<double> think(1.0 / std::max(1.0, _s.thinkMs));
        Schedule(p, Clock::now() + std::chrono::microseconds(static_cast<int64_t>(think(_random) * 1000)));
    }

    // The first three checks form the start-up sequence: each step repeats until it has left its
    // mark in the player's state. After that, deletes still owed come before the random mix of 35%
    // saves, 25% polls, 15% lookups, 19% posts, 5% logins and 1% payments. Without a store seed
    // the payment share goes to logins.
    Action Choose(Player& p) {
        if (p.uid.empty()) return Action::Register;
        if (p.fbToken.empty()) return Action::GraphLogin;
        if (!p.playing) return Action::Link;
        if (p.deletesLeft > 0) return Action::DeleteMessage;
        std::uniform_int_distribution<int> roll(0, 99);
        const int r = roll(_random);
        if (r < 35) return Action::Save;
        if (r < 60) return Action::Poll;
        if (r < 75) return Action::Lookup;
        if (r < 94) return Action::Post;
        if (r < 99 || _s.storeSeed.empty()) return Action::Login;
        return Action::Payment;
    }

    int PlayingFriend(Player& p) {
        std::vector<int> candidates;
        for (int f : p.friends) {
            // Only linked friends qualify. They have a uid by then, which Finish needs to file an
            // acknowledged post under its recipient.
            if (_players[static_cast<size_t>(f)].playing) candidates.push_back(f);
        }
        if (candidates.empty()) return -1;
        std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
        return candidates[pick(_random)];
    }

    // Prepares the request of the player's next action; false when there is nothing to do now.
    bool Prepare(Player& p) {
        p.action = Choose(p);
        p.body.clear();
        p.method = "GET";
        const std::string& base = _s.backendUrl;
        switch (p.action) {
            case Action::Register: p.url = base + "user/register"; break;
            case Action::GraphLogin:
                p.url = _s.graphUrl + "graph/login";
                p.method = "POST";
                p.body = Json{{"userId", p.fbId}}.dump();
                break;
            case Action::Link:
                p.url = base + "user/fb";
                p.method = "PUT";
                p.body = Json{{"fbId", p.fbId}, {"fbToken", p.fbToken}}.dump();
                break;
            case Action::Save: {
                // The number is used up even if the save fails, so it never goes out again with
                // another request. Gaps in the acknowledged revisions are therefore normal.
                p.sentRevision = ++p.revision;
                // The content follows from the revision: revision 20 gives 1140 coins and level 3.
                // Both parts are sent as JSON text inside the outer JSON, hence the inner dumps.
                Json privateData = {{"Revision", p.sentRevision}, {"Coins", 1000 + p.sentRevision * 7}};
                Json publicData = {{"Level", 1 + p.sentRevision / 10}};
                p.url = base + "user/get";
                p.method = "PUT";
                p.body = Json{{"privateData", privateData.dump()}, {"publicData", publicData.dump()}}.dump();
                break;
            }
            case Action::Poll: p.url = base + "user/get"; break;
            case Action::DeleteMessage:
                p.url = base + "user/inbox";
                p.method = "DELETE";
                p.body = Json{{"seqId", p.deleteSeqId}}.dump();
                break;
            case Action::Lookup:
            case Action::Post: {
                p.target = PlayingFriend(p);
                // No friend is playing yet, which is usual early in the ramp. Fire then lets the
                // player pause and choose again, and no request is counted.
                if (p.target < 0) return false;
                const auto& fbId = _players[static_cast<size_t>(p.target)].fbId;
                if (p.action == Action::Lookup) {
                    p.url = base + "user/lookup/" + fbId;
                } else {
                    // The counter makes the id unique per sender, such as "<fbId>-3" for the third
                    // post. It travels in the payload, so Finish can recognise the message when
                    // the recipient reads its inbox.
                    p.messageId = p.fbId + "-" + std::to_string(++p.messages);
                    p.requestId = RandomHex(16);
                    p.url = base + "user/inbox/" + fbId;
                    p.method = "POST";
                    p.body = Json{{"payload", Json{{"m", p.messageId}, {"gift", "coins"}}.dump()}}.dump();
                }
                break;
            }
            case Action::Login:
                p.url = base + "user/login";
                p.method = "POST";
                p.body = Json{{"uid", p.uid}, {"secret", p.secret}, {"clientVersion", 1}}.dump();
                break;
            case Action::Payment: {
                // The counter gives every payment of a player a new order id.
                const std::string orderId = "order-" + p.fbId + "-" + std::to_string(++p.payments);
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                const std::string jsonData = Json{{"orderId", orderId}, {"productId", "coins_small"},
                                                  {"purchaseToken", "token-" + orderId},
                                                  {"purchaseTime", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}}
                                                 .dump();
                unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
                unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
                // The same seed yields the same key pair each time, so all receipts carry
                // signatures of one key. libsodium reads crypto_sign_SEEDBYTES (32) bytes here
                // without a length check, so a seed that is not empty must hold at least that
                // many.
                crypto_sign_seed_keypair(publicKey, secretKey, reinterpret_cast<const unsigned char*>(_s.storeSeed.data()));
                unsigned char signature[crypto_sign_BYTES];
                // Signs the exact text that goes into the receipt. Dumping the JSON a second time
                // for the receipt could break the match if the two ever differed.
                crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(jsonData.data()),
                                     jsonData.size(), secretKey);
                const Json receipt = {{"jsonData", jsonData},
                                      {"signature", Base64(std::string(reinterpret_cast<char*>(signature), sizeof signature))},
                                      {"priceMicros", 990000}, {"currency", "EUR"}};
                p.url = base + "user/payment";
                p.method = "POST";
                p.body = Json{{"receipt", Base64(receipt.dump())}}.dump();
                break;
            }
        }
        return true;
    }

    // Sends the player's request. A first try prepares a new action and starts the clock; a retry
    // reuses URL, body and ids as they are and leaves the clock running.
    void Fire(Player& p) {
        if (p.attempt == 0) {
            if (!Prepare(p)) {
                Think(p);
                return;
            }
            p.started = Clock::now();
            p.firstFailure.clear();
        } else {
            --_retriesPending;
        }
        // One easy handle per player, kept for the whole run. Options persist between requests, so
        // each one that varies has to be set again below.
        if (!p.easy) p.easy = curl_easy_init();
        CURL* e = p.easy;
        p.answer.clear();
        // The old list can go now because its transfer has ended. libcurl does not copy header
        // lists, so the new one must stay alive until the next Fire or the destructor.
        curl_slist_free_all(p.headers);
        p.headers = curl_slist_append(nullptr, "Content-Type: application/json");
        if (!p.session.empty()) p.headers = curl_slist_append(p.headers, ("X-VORN-HEADER: " + p.session).c_str());
        // As the game names its posts, so that one sent again is stored once.
        if (p.action == Action::Post) p.headers = curl_slist_append(p.headers, ("X-VORN-REQUEST-ID: " + p.requestId).c_str());
        curl_easy_setopt(e, CURLOPT_URL, p.url.c_str());
        if (p.method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            // Clears a PUT or DELETE left over from the player's previous request, which would
            // otherwise replace the GET.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, nullptr);
        } else {
            // libcurl keeps only the pointer, so `body` must not change while the transfer runs.
            // Setting it also selects POST; for PUT and DELETE the custom request replaces just
            // the verb.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, p.body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(p.body.size()));
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, p.method == "POST" ? nullptr : p.method.c_str());
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, p.headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &p.answer);
        // Lets the loop find the player again from a finished handle.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &p);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, _s.timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 5L);
        // A kept-alive connection idle for longer than the balancer keeps it (15 s) would be
        // closed under the next request: such connections are not reused.
        curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, 10L);
        if (!_s.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, _s.caFile.c_str());
        curl_multi_add_handle(_multi, e);
        _inFlight++;
    }

    // The statuses that end an action well.
    static bool Accepted(Action action, long status, int attempt) {
        switch (action) {
            case Action::Link:
            case Action::Save:
            case Action::Post:
            case Action::Payment:
                // A save whose first try was cut may have been stored: its retry then meets 409.
                return status == 204 || (action == Action::Save && attempt > 0 && status == 409);
            default: return status == 200;
        }
    }

    // Settles a finished transfer: schedules the single retry, records a final failure, or records
    // the success and takes over what the answer holds. An empty `kind` means success from here
    // on. Each path leaves the player with exactly one new timer.
    void Finish(Player& p, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(p.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string kind;
        if (code != CURLE_OK) {
            kind = std::string("transport: ") + curl_easy_strerror(code);
        } else if (!Accepted(p.action, status, p.attempt)) {
            kind = "http " + std::to_string(status);
        }
        // Only failures that may pass by themselves earn a retry. A 400, for example, counts as
        // failed at once.
        const bool transient = code != CURLE_OK || status == 502 || status == 503 || status == 504;
        if (!kind.empty() && transient && p.attempt == 0) {
            // One retry, as the game does, a moment later.
            p.attempt = 1;
            p.firstFailure = std::string(ActionName(p.action)) + " " + kind;
            ++_retriesPending;
            Schedule(p, Clock::now() + std::chrono::milliseconds(_s.retryDelayMs));
            return;
        }
        // Measured from the first try, so a retried request includes the failed attempt and the
        // delay: 5000 ms, 1000 ms of waiting and 40 ms count as one request of 6040 ms.
        const double ms = Ms(Clock::now() - p.started);
        const bool retried = p.attempt > 0;
        p.attempt = 0;
        if (!kind.empty()) {
            _interval.AddFailure(ms, std::string(ActionName(p.action)) + " " + kind);
            // The first few in detail, to find out why.
            if (_detailed < 20) {
                ++_detailed;
                std::fprintf(stderr, "vorn-load: %s %s of %s failed%s: %s %s\n", p.method.c_str(), p.url.c_str(),
                             p.uid.c_str(), retried ? " after a retry" : "", kind.c_str(), p.answer.substr(0, 200).c_str());
            }
            // Ends the chain, as Choose would otherwise keep picking the delete until one
            // succeeded.
            if (p.action == Action::DeleteMessage) p.deletesLeft = 0;
            Think(p);
            return;
        }
        _interval.AddOk(ms, retried);
        if (retried) _interval.AddRetry(p.firstFailure);
        // With exceptions turned off, an empty or malformed body gives a discarded value, for
        // which is_object() is false. Answers to saves and posts are not read at all.
        Json answer = Json::parse(p.answer, nullptr, false);
        switch (p.action) {
            case Action::Register:
                // If the answer has no uid, the player's uid stays empty and Choose registers
                // again after the pause.
                if (answer.is_object() && answer.contains("uid")) {
                    p.uid = answer.value("uid", "");
                    p.secret = answer.value("secret", "");
                    p.session = answer.value("sessionToken", "");
                }
                break;
            case Action::GraphLogin: p.fbToken = answer.is_object() ? answer.value("accessToken", "") : ""; break;
            case Action::Link:
                p.playing = true;
                // Runs once per player, because Choose does not return Link again once `playing`
                // is set.
                ++_ready;
                break;
            case Action::Save:
                _interval.AddSave();
                // A retried save that met 409 counts as a save but is not noted as acknowledged:
                // the status alone does not prove that this revision was stored.
                if (status == 204) {
                    auto& acked = _acks.revisions[p.uid];
                    acked = std::max(acked, p.sentRevision);
                }
                break;
            case Action::Post:
                _acks.messages[_players[static_cast<size_t>(p.target)].uid].insert(p.messageId);
                break;
            case Action::Login:
                if (answer.is_object()) p.session = answer.value("sessionToken", p.session);
                break;
            case Action::Poll:
            case Action::DeleteMessage: {
                // The answer to a delete is read as an inbox too, so each step of the chain both
                // records messages and finds the next one to delete.
                const Json inbox = answer.is_object() && answer.contains("inbox") ? answer["inbox"] : Json::array();
                // Counts the poll itself, so at most four deletes follow: 5 becomes 4 after the
                // poll, and the delete that brings it to 0 is the last.
                if (p.action == Action::Poll) p.deletesLeft = 5;
                --p.deletesLeft;
                int64_t oldest = 0;
                for (const auto& item : inbox) {
                    const Json payload = Json::parse(item.value("payload", ""), nullptr, false);
                    if (payload.is_object() && payload.contains("m")) {
                        // A set of numbers per message id: reading the same entry again in a later
                        // answer adds nothing, while a message stored twice shows up with two
                        // numbers.
                        _acks.seen[p.uid][payload.value("m", "")].insert(item.value("seqId", int64_t{0}));
                    }
                    // Overwritten on each pass, so the number of the last item in the list is the
                    // one deleted next.
                    oldest = item.value("seqId", int64_t{0});
                }
                if (inbox.empty() || p.deletesLeft <= 0) {
                    p.deletesLeft = 0;
                } else {
                    p.deleteSeqId = oldest;
                    // Goes through the timer heap instead of calling Fire directly, so the request
                    // starts on a later turn of the loop. The return skips the usual pause.
                    Schedule(p, Clock::now());  // deletes follow the read at once
                    return;
                }
                break;
            }
            case Action::Lookup:
            case Action::Payment: break;
        }
        Think(p);
    }

    // Prints the interval, adds it to the total and starts a new one. The merge happens even when
    // no line is printed, so short intervals are not lost.
    void Report(double at, double interval) {
        const double seconds = std::max(0.001, interval);
        // The stragglers after the end would make a line of a few milliseconds: they count in
        // the total only.
        if (interval >= 0.5) std::printf("t=%5.1fs players=%d rps=%.0f saves/s=%.0f p50=%.1fms p95=%.1fms p99=%.1fms max=%.0fms "
                    "retried=%lld (%s) failed=%lld (%s)\n",
                    at, _ready, static_cast<double>(_interval.Requests()) / seconds,
                    static_cast<double>(_interval.Saves()) / seconds, _interval.Percentile(0.5),
                    _interval.Percentile(0.95), _interval.Percentile(0.99), _interval.MaxMs(),
                    static_cast<long long>(_interval.Retried()), _interval.Describe(_interval.RetriesByKind()).c_str(),
                    static_cast<long long>(_interval.Failed()), _interval.Describe(_interval.FailuresByKind()).c_str());
        std::fflush(stdout);
        _total.Merge(_interval);
        _interval = LatencyStats{};
    }

    const LoadSettings& _s;
    Acknowledged& _acks;
    LatencyStats& _total;
    int& _ready;
    std::mt19937_64 _random;
    std::vector<Player> _players;
    CURLM* _multi = nullptr;
    int _inFlight = 0;
    int _retriesPending = 0;
    int _detailed = 0;
    LatencyStats _interval;
    using Timer = std::pair<Clock::time_point, int>;
    // std::greater turns the queue into a min-heap with the earliest time on top; equal times are
    // ordered by player index.
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> _timers;
};

}  // namespace

LoadRun::LoadRun(LoadSettings settings) : _settings(std::move(settings)) {}

// May leave `_elapsed` and the counts at their initial values when seeding fails. The engine lives
// only for this call, and its results remain in the members it was given by reference.
bool LoadRun::Run() {
    Engine engine(_settings, _acks, _total, _ready);
    if (!engine.Seed()) return false;
    engine.Run(_elapsed);
    return true;
}

}  // namespace Vorn::Load
