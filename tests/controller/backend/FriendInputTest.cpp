/*
 * Feeds FriendInput JSON text and checks what comes back. Small helpers assemble the text from raw
 * fragments, so a test can spoil one field and leave the rest valid. ReadPayload and ReadDocument
 * return a result that is tested as a boolean first, then either dereferenced for the parsed value
 * or asked for its ErrorMessage. WithinDepth is also called directly, because bracket counting has
 * edge cases that whole payloads would hide.
 */
#include "controller/backend/FriendInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace Vorn;
using Controller::Backend::FriendInput;
using Controller::Backend::InboxAction;
using Model::InteractionMode;

// The arguments are pasted in as raw JSON, not as quoted strings, so a caller can also put a wrong
// type in a field: "null" gives a null, "1.5" a fraction and "\"1\"" a string where a number
// belongs.
std::string Attack(const std::string& slot, const std::string& payout, const std::string& mode,
                   const std::string& shielded) {
    return R"({"action":0,"attack":{"slot":)" + slot + R"(,"payout":)" + payout + R"(,"mode":)" + mode +
           R"(,"isShielded":)" + shielded + "},\"appsflyerInvite\":null}";
}

// The enclosing object adds one level and 17 characters to the brackets. Nested(100) is therefore
// 217 bytes long but 101 levels deep, small in size and large in depth.
std::string Nested(int depth) { return R"({"action":1,"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST(FriendInputTest, PayloadsAsTheGameWritesThemAreRead) {
    auto attack = FriendInput::ReadPayload(Attack("4", "1500", "1", "false"));
    ASSERT_TRUE(attack) << attack.ErrorMessage();
    EXPECT_EQ(attack->action, InboxAction::Attack);
    // Mode 1 in the text must come out as Raid, and the fields of AttackEvent are slot, payout,
    // mode and shield in that order.
    EXPECT_EQ(*attack->attack, (Model::AttackEvent{4, 1500, InteractionMode::Raid, false}));

    auto view = FriendInput::ReadPayload(R"({"action":1,"attack":null,"appsflyerInvite":null})");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->action, InboxAction::ViewTerritory);
    // An explicit null counts as no attack at all; it does not make the payload unreadable.
    EXPECT_FALSE(view->attack);

    auto invite = FriendInput::ReadPayload(R"({"action":2,"attack":null,"appsflyerInvite":{"channel":"fb"}})");
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->appsflyerInvite->channel, "fb");
}

TEST(FriendInputTest, EdgesOfTheAttackRangesAreAccepted) {
    EXPECT_TRUE(FriendInput::ReadPayload(Attack("0", "0", "0", "true")));
    // This payout is above the int64 maximum of about 9.2e18. Too large a payout is clamped to
    // that maximum, not refused, while a negative one is refused in the next test.
    auto huge = FriendInput::ReadPayload(Attack("0", "99999999999999999999", "1", "false"));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->attack->payout, std::numeric_limits<int64_t>::max());
    // Exponent notation takes the same clamp, although a JSON parser may hold such a number as a
    // floating-point value.
    EXPECT_EQ(FriendInput::ReadPayload(Attack("0", "1e30", "1", "false"))->attack->payout,
              std::numeric_limits<int64_t>::max());
    // 1099511627776 is 2 to the power of 40. It fits int64 but not 32 bits, so it must arrive
    // exactly, neither clamped nor cut short.
    auto big = FriendInput::ReadPayload(Attack("0", "1099511627776", "1", "false"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->attack->payout, int64_t{1} << 40);
}

TEST(FriendInputTest, HostilePayloadsAreRefusedWithAReason) {
    // Pairs of a text and a fragment its error message must contain. The attack texts spoil one
    // field at a time, so the named field is unambiguous. Slots run from 0 to 4, which makes 5 the
    // first one refused. Nested(100000 / 2 - 20) is 99977 bytes long and far too deep as well, yet
    // "bytes" is expected: the length is judged before the nesting.
    const std::pair<std::string, std::string> corpus[] = {
        {Attack("5", "10", "0", "false"), "slot"},
        {Attack("-1", "10", "0", "false"), "slot"},
        {Attack("1.5", "10", "0", "false"), "slot"},
        {Attack("\"1\"", "10", "0", "false"), "slot"},
        {Attack("1", "-1000", "1", "false"), "payout"},
        {Attack("1", "12.5", "1", "false"), "payout"},
        {Attack("1", "-1e30", "1", "false"), "payout"},
        {Attack("1", "null", "1", "false"), "payout"},
        {Attack("1", "10", "2", "false"), "mode"},
        {Attack("1", "10", "-1", "false"), "mode"},
        {Attack("1", "10", "0", "1"), "isShielded"},
        {Attack("1", "10", "0", "null"), "isShielded"},
        {R"({"action":7})", "action"},
        {R"({"action":-1})", "action"},
        {R"({"action":"0"})", "action"},
        {R"({"action":true})", "action"},
        {R"({})", "action"},
        {R"({"action":0})", "no attack"},
        {R"({"action":0,"attack":[1,2]})", "no attack"},
        {"not JSON", "not JSON"},
        {"", "not JSON"},
        {R"({"action":1)", "not JSON"},
        {"[1,2,3]", "not a JSON object"},
        {"42", "not a JSON object"},
        {R"("text")", "not a JSON object"},
        {R"({"action":1,"pad":")" + std::string(5 * 1024, 'x') + "\"}", "bytes"},
        {Nested(100), "nested"},
        {Nested(100000 / 2 - 20), "bytes"},
        {"\xff\xfe{}", "not JSON"},
    };
    for (const auto& [text, reason] : corpus) {
        auto read = FriendInput::ReadPayload(text);
        // An accepted text ends the test here, since the message check below only makes sense for
        // a refusal. The printout is cut to 80 characters because some texts are very long.
        ASSERT_FALSE(read) << text.substr(0, 80);
        // Searching for a fragment leaves the rest of the message free to change.
        EXPECT_NE(read.ErrorMessage().find(reason), std::string::npos)
            << text.substr(0, 80) << " -> " << read.ErrorMessage();
    }
}

TEST(FriendInputTest, DepthIgnoresBracketsInsideStrings) {
    // The real depth is 1, the outer object. The escaped quote in the middle must not end the
    // string, or the four brackets after it would be counted and exceed the limit of 2.
    EXPECT_TRUE(FriendInput::WithinDepth(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[\"[[[["})", 2));
    // Three open brackets exceed 2 although the text is not complete JSON; the check needs no
    // valid document.
    EXPECT_FALSE(FriendInput::WithinDepth("[[[", 2));
    // The depth peaks at 2 twice. A counter that failed to go down at a closing bracket would
    // reach 4 and refuse this.
    EXPECT_TRUE(FriendInput::WithinDepth("[[]][[]]", 2));
}

// The defaults make a document that is accepted, so a test overrides just the value it is about.
// As in Attack, the arguments are raw JSON.
std::string Document(const std::string& level = "2", const std::string& coins = "300",
                     const std::string& states = R"([{"Level":5,"Damaged":false},{"Level":0,"Damaged":true},{"Level":1,"Damaged":false},{"Level":2,"Damaged":false},{"Level":3,"Damaged":false}])") {
    return R"({"Stars":11,"Level":)" + level + R"(,"Coins":)" + coins + R"(,"Spins":20,"Shields":1,"Characters":{"States":)" +
           states + "}}";
}

TEST(FriendInputTest, DocumentsAsTheGameWritesThemAreRead) {
    // The second argument is an exclusive upper bound for the territory level: with 10, level 9 is
    // read below and level 10 is refused in the next test.
    auto read = FriendInput::ReadDocument(Document(), 10);
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read->Level, 2);
    EXPECT_EQ(read->Coins, 300);
    EXPECT_EQ(read->Stars, 11);
    EXPECT_EQ(read->Shields, 1);
    // Level 5 is the highest character level accepted; a 6 is refused below.
    EXPECT_EQ(read->States[0], (Model::CharacterState{5, false}));
    EXPECT_EQ(read->States[1], (Model::CharacterState{0, true}));
    EXPECT_TRUE(FriendInput::ReadDocument(Document("9"), 10));
}

TEST(FriendInputTest, UnreadableDocumentsAreRefused) {
    // Every entry is valid on its own, but there are four of them where five are required.
    const std::string fourStates = R"([{"Level":1,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false}])";
    const std::string levelSix = R"([{"Level":6,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false}])";
    // The number 1 does not pass for a boolean, the same strictness as for isShielded in a
    // payload.
    const std::string badDamaged = R"([{"Level":1,"Damaged":1},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false},{"Level":1,"Damaged":false}])";
    // Covers size, the level bound, number types and signs, the shape of the states, missing
    // fields, and text that is broken or not an object. A missing field refuses the whole
    // document; it is not filled with a default.
    const std::string corpus[] = {
        R"({"Level":1,"pad":")" + std::string(70 * 1024, 'x') + "\"}",
        Document("10"), Document("-1"), Document("1.5"), Document("2", "-5"), Document("2", "\"300\""),
        Document("2", "300", fourStates), Document("2", "300", levelSix), Document("2", "300", badDamaged),
        Document("2", "300", "null"), R"({"Level":1})", "", "{", "[]", R"({"Stars":-1,"Level":1,"Coins":1,"Shields":0,"Characters":{"States":[]}})",
        Document("2", "300", std::string(10, '[') + std::string(10, ']')),
    };
    // EXPECT keeps the loop going, so one run reports every text that was wrongly accepted.
    for (const auto& text : corpus) EXPECT_FALSE(FriendInput::ReadDocument(text, 10)) << text;
}

}  // namespace
