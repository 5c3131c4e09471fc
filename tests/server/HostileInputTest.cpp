#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;

// Requests a hostile client could send. Each is refused with a 4xx, the service keeps serving,
// and what was stored stays as it was.
class HostileInputTest : public Testing::ServiceFixture {
protected:
    // Bob gets a save and an inbox message, so the snapshot holds real data that a bad request
    // could damage. It is taken last, because every later comparison is against this state.
    void SetUp() override {
        ServiceFixture::SetUp();
        StartService();
        alice = LinkedPlayer("alice");
        bob = LinkedPlayer("bob");
        MakeFriends("alice", "bob");
        ASSERT_EQ(Save(bob, 7, R"({"Coins":100})"), 204);
        ASSERT_EQ(SendJson("POST", "user/inbox/bob", {{"payload", R"({"action":1})"}}, alice.session).status, 204);
        before = Snapshot();
    }
    // Joins three raw replies: Bob's own view, Bob as Alice sees him, and Alice's own view. They
    // are compared as text, so reading unchanged data has to give the same bytes each time.
    std::string Snapshot() {
        return Send("GET", "user/get", "", bob.session).body + Send("GET", "user/lookup/bob", "", alice.session).body +
               Send("GET", "user/get", "", alice.session).body;
    }
    // An empty session stands for Alice's, so requests made here are not turned away merely for
    // lacking one. This also means that the helper cannot send a request without a session.
    void ExpectRefusedAndHarmless(const std::string& method, const std::string& path, const std::string& body,
                                  const std::string& what, const std::string& session = "") {
        auto answer = Send(method, path, body, session.empty() ? alice.session : session);
        EXPECT_GE(answer.status, 400) << what << ": " << answer.body;
        // A 5xx would mean that the service failed while handling the input instead of recognising
        // and refusing it.
        EXPECT_LT(answer.status, 500) << what << ": " << answer.body;
        // A failed assertion leaves only this helper; the calling test goes on with its next case.
        ASSERT_EQ(Send("GET", "health").status, 200) << what;
        EXPECT_EQ(Snapshot(), before) << what;
    }

    Testing::TestPlayer alice;
    Testing::TestPlayer bob;
    std::string before;
};

const std::vector<std::pair<std::string, std::string>> BodyOperations = {
    {"POST", "user/login"},    {"PUT", "user/get"},     {"PUT", "user/fb"},         {"POST", "user/fblogin"},
    {"PUT", "user/friends"},   {"POST", "user/inbox/bob"}, {"DELETE", "user/inbox"}, {"PUT", "user/push"},
    {"POST", "user/push/bob"}, {"POST", "user/payment"}, {"POST", "graph/login"},   {"POST", "graph/debug_token"},
    {"POST", "test/seed"},     {"POST", "test/faults"},    {"POST", "test/tracking"},
};

// A depth of 2 gives [[]], which is valid JSON, so only the depth can be the reason for a refusal.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A JSON string of text as it stands, also when it is not valid UTF-8 (which the JSON library
// would refuse to write).
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Only quotes and backslashes are escaped, which is enough for texts without control
        // characters. The text {"a" becomes "{\"a\"" and reads back unchanged.
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

TEST_P(HostileInputTest, MalformedBodiesAreRefusedEverywhere) {
    // Each body breaks a rule of its own, on syntax, depth, number range, encoding, repeated keys
    // or size. The name is used in failure messages, as some bodies are far too long to print.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"truncated", R"({"seqId":)"},
        {"not json", "seqId=1"},
        {"nested 10000 deep", Nested(10000)},
        {"nested object 10000 deep", [] {
             // Opens 10000 objects, puts 1 in the innermost and closes them all, so the document
             // is well formed and only too deep.
             std::string text;
             for (int i = 0; i < 10000; ++i) text += R"({"a":)";
             return text + "1" + std::string(10000, '}');
         }()},
        {"huge number", R"({"seqId":1e999,"clientVersion":1e999,"uid":"x","secret":"y"})"},
        {"long number", R"({"seqId":123456789012345678901234567890,"clientVersion":123456789012345678901234567890})"},
        {"invalid utf-8", "{\"fbId\":\"\xc3\x28\",\"payload\":\"\xff\xfe\",\"uid\":\"\xed\xa0\x80\"}"},
        {"duplicate keys", R"({"seqId":1,"seqId":1,"fbId":"bob","fbId":"bob"})"},
        {"trailing text", R"({"seqId":1} {"seqId":1})"},
        {"over the body limit", std::string(600 * 1024, ' ')},
    };
    // 14 operations with 10 bodies each, less the one pair skipped below, make 139 requests.
    for (const auto& [method, path] : BodyOperations) {
        for (const auto& [name, body] : bodies) {
            // Seeding ignores keys it does not know, and these are valid JSON numbers.
            if (path == "test/seed" && name == "long number") continue;
            ExpectRefusedAndHarmless(method, path, body, method + " " + path + " " + name);
        }
    }
}

TEST_P(HostileInputTest, HostileDocumentsAndPayloadsAreRefused) {
    const std::vector<std::string> texts = {
        Nested(10000), "{\"Revision\":1e999}", "{\"Revision\":99,\"Revision\":100}", "{\"Revision\":\"\xc3\x28\"}",
        "{\"Revision\":123456789012345678901234567890}",
    };
    // Each text is tried as private data, as public data and as an inbox payload. It travels as a
    // JSON string, so except for the text with broken UTF-8 the outer body is well formed, and the
    // refusal must come from checking the text inside.
    for (const auto& text : texts) {
        // Shortened for the failure message, since the nested text is 20000 characters long.
        const std::string what = text.substr(0, 40);
        ExpectRefusedAndHarmless("PUT", "user/get", "{\"privateData\":" + Quoted(text) + ",\"publicData\":\"{}\"}", what);
        // The private document is in order here, which leaves the public one as the reason for the
        // refusal.
        ExpectRefusedAndHarmless("PUT", "user/get",
                                 "{\"privateData\":\"{\\\"Revision\\\":100}\",\"publicData\":" + Quoted(text) + "}", what);
        ExpectRefusedAndHarmless("POST", "user/inbox/bob", "{\"payload\":" + Quoted(text) + "}", what);
    }
}

TEST_P(HostileInputTest, SqlAndPathMetacharactersChangeNothing) {
    const std::vector<std::string> hostile = {
        "'; DROP TABLE accounts; --", "bob' OR '1'='1", "../../../../etc/passwd", "..%2F..%2Fetc", "bob\"; --",
        "%00bob", "bob%0Afake log line", "*", "%2A",
    };
    for (const auto& h : hostile) {
        for (const std::string& path :
             {"user/lookup/" + h, "user/inbox/" + h, "user/push/" + h, "user/lookup/" + h + "/x", "user/" + h,
              "graph/" + h + "/picture", "graph/posts/" + h, "graph/apprequests/" + h, "test/payments/../" + h}) {
            const std::string method = path.rfind("user/lookup", 0) == 0 || path.rfind("graph/", 0) == 0 ||
                                               path.rfind("test/", 0) == 0 || path == "user/" + h
                                           ? "GET"
                                           : "POST";
            // Holds the fields for both an inbox message and a push, so that the path, not an
            // incomplete body, is what gets refused.
            const std::string body = method == "POST" ? Json{{"payload", "{}"}, {"title", "t"}, {"text", "t"}}.dump() : "";
            ExpectRefusedAndHarmless(method, path, body, path);
        }
        ExpectRefusedAndHarmless("POST", "user/login", Json{{"uid", h}, {"secret", h}, {"clientVersion", 1}}.dump(), h);
        ExpectRefusedAndHarmless("PUT", "user/fb", Json{{"fbId", h}, {"fbToken", h}}.dump(), h);
        // The id is a real one and only the token is hostile, so knowing a linked id must not be
        // enough to log in.
        ExpectRefusedAndHarmless("POST", "user/fblogin", Json{{"fbId", "bob"}, {"fbToken", h}}.dump(), h);
        ExpectRefusedAndHarmless("DELETE", "user/inbox", Json{{"seqId", h}}.dump(), h);
        ExpectRefusedAndHarmless("POST", "graph/login", Json{{"userId", h}}.dump(), h);
        // Here the text takes the place of the session token in an otherwise ordinary read.
        ExpectRefusedAndHarmless("GET", "user/get", "", h + " as session", h);
    }
    // Where such texts are plain values, they are kept exactly.
    for (const auto& h : hostile) {
        // Bob stores the text as his push id, then Alice sends him a push with the same text as
        // title. The last recorded push must show both unchanged, neither escaped nor cut.
        ASSERT_EQ(SendJson("PUT", "user/push", {{"pushSystem", "android"}, {"pushId", h}}, bob.session).status, 204);
        ASSERT_EQ(SendJson("PUT", "user/friends", {{"friends", {h}}}, bob.session).status, 204);
        ASSERT_EQ(SendJson("POST", "user/push/bob", {{"title", h}, {"text", h}}, alice.session).status, 204);
        EXPECT_EQ(Send("GET", "test/pushes").Json()["pushes"].back()["pushId"], h);
        EXPECT_EQ(Send("GET", "test/pushes").Json()["pushes"].back()["title"], h);
    }
    // Push settings and friends have changed by now, but the snapshot reads neither, so it must
    // still match.
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(HostileInputTest, LogLinesShowPathsSafely) {
    // Answered by the service's own routing, which also sees paths with line breaks.
    EXPECT_EQ(Send("GET", "user/lookup/bob%0Afake%20line%1B", "", alice.session).Json().value("error", ""),
              "no account is linked to that id");
    bool found = false;
    for (const auto& line : LogLines()) {
        // The word comes from the path requested above and picks out the log lines that show it.
        if (line.find("fake") == std::string::npos) continue;
        found = true;
        // A raw line break would split one entry in two and let a request path look like a log
        // line of its own.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        // The break must appear as the four visible characters \x0a, so the entry still shows what
        // was requested.
        EXPECT_NE(line.find("\\x0a"), std::string::npos) << line;
    }
    // Guards against passing because no log line held the path at all.
    EXPECT_TRUE(found);
}

VORN_SERVICE_TEST_SUITE(HostileInputTest);

}  // namespace
}  // namespace Vorn::Server
