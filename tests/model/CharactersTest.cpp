/*
 * Tests the two ICharacters lists: Characters, which lives in the store, and FriendCharacters,
 * which is generated or built from given states. The fixture's store outlasts the models, so
 * constructing Characters again within a test acts as a restart. The log capture counts the
 * messages that mending and refused indices leave behind.
 */
#include "model/Characters.h"

#include "model/FriendCharacters.h"
#include "platform/log/Log.h"
#include "support/TerritoryTestSupport.h"
#include "utility/RandomUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Model::CharacterState;
using Platform::LogLevel;

class CharactersTest : public Testing::StoreFixture {
protected:
    Platform::LogCapture log;
};

TEST_F(CharactersTest, ChangesAreWrittenAndReadBack) {
    {
        Model::Characters characters;
        characters.SetState(3, {4, true});
    }
    Model::Characters again;
    EXPECT_EQ(again.GetState(3), (CharacterState{4, true}));
    again.Reset();
    // A third instance can only see the reset if Reset wrote it to the store.
    EXPECT_EQ(Model::Characters().GetState(3), CharacterState{});
}

TEST_F(CharactersTest, DamagedStoredListIsMendedWithoutBeingOverwritten) {
    // In the first text level 9 is cut to 5 and the three missing entries read as 0; in the second
    // -3 becomes 0 and the sixth entry is dropped.
    const std::pair<const char*, std::array<int, 5>> cases[] = {
        {R"({"v":[{"Level":9,"Damaged":false},{"Level":2,"Damaged":true}]})", {5, 2, 0, 0, 0}},
        {R"({"v":[{"Level":-3,"Damaged":false},{"Level":1},{"Level":1},{"Level":1},{"Level":1},{"Level":1}]})",
         {0, 1, 1, 1, 1}},
        {R"(not json)", {0, 0, 0, 0, 0}},
    };
    for (const auto& [text, levels] : cases) {
        store.Set("chars", text);
        Model::Characters characters;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(characters.GetState(i).Level, levels[i]) << text << " " << i;
        EXPECT_EQ(store.Get("chars"), text);
    }
    EXPECT_GE(log.Count(LogLevel::Warning, "Stored characters were damaged and have been mended"), 2);
}

TEST_F(CharactersTest, IndexOutsideTheFiveIsRefused) {
    Model::Characters characters;
    Model::FriendCharacters friends(std::array<CharacterState, 5>{});
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (Model::ICharacters* list : {static_cast<Model::ICharacters*>(&characters), static_cast<Model::ICharacters*>(&friends)}) {
        list->SetState(5, {3, false});
        list->SetState(-1, {3, false});
        EXPECT_EQ(list->GetState(5), CharacterState{});
    }
    // Two lists, each refusing index 5 once in SetState and once in GetState, give 4; the refusal
    // of -1 does not match this text.
    EXPECT_EQ(log.Count(LogLevel::Error, "Character index 5 is outside 0 to 4"), 4);
    EXPECT_EQ(friends.States(), std::vector<CharacterState>(5));
}

TEST(FriendCharactersTest, GeneratedTerritoryHasLevelsOneToFour) {
    Utility::Random::RandomUtil::Seed(7);
    // Indexed by level, so the asserts on the range must come before the increment.
    std::array<int, 6> seen{};
    for (int n = 0; n < 200; ++n) {
        Model::FriendCharacters characters;
        ASSERT_EQ(characters.States().size(), 5u);
        for (const auto& state : characters.States()) {
            ASSERT_GE(state.Level, 1);
            ASSERT_LE(state.Level, 4);
            EXPECT_FALSE(state.Damaged);
            ++seen[state.Level];
        }
    }
    for (int level = 1; level <= 4; ++level) EXPECT_GT(seen[level], 0) << level;
    Model::FriendCharacters characters;
    characters.Reset();
    EXPECT_EQ(characters.States(), std::vector<CharacterState>(5));
}

}  // namespace
