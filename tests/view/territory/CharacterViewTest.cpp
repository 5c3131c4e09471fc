/*
 * Checks how a character's level is turned into visible locks, dotted lines and a mask offset, and
 * how table data fills in its pictures, name and lock positions. The tests set levels directly,
 * through Assign, or one step down at a time, then read the parts of the view.
 */
#include "view/territory/CharacterView.h"

#include "TerritoryViewFixture.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"
#include "tables/CharacterData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using View::Territory::CharacterView;

class CharacterViewTest : public Testing::TerritoryViewFixture {
protected:
    static std::vector<bool> Shown(const std::vector<Platform::Engine::GameObject*>& parts) {
        std::vector<bool> shown;
        for (auto* part : parts) shown.push_back(part->ActiveSelf());
        return shown;
    }
    static float MaskOffset(const CharacterView& view) { return view._characterLockedMask->Transform().OffsetMin().y; }

    // The lock offsets are fractions of the character's width. Tests that need other data change a
    // copy of this one.
    Tables::CharacterData Data() {
        Tables::CharacterData data;
        data.DisplayName = "Knuckles Varga";
        data.Sprite = "character_7";
        data.LocksOffsetX = {0.2f, 0.4f, 0.6f, 0.8f};
        return data;
    }
};

// One row of the level table. Level n switches off the last n - 1 locks and raises the mask by (n
// - 1) / 4 of the character's height: level 3 hides two locks and gives 0.5. The lines go from the
// front instead, and start one level later: level 3 hides one, level 5 all three.
struct LevelCase {
    int32_t level;
    std::vector<bool> locks;
    std::vector<bool> lines;
    float maskOffsetInHeights;
};

TEST_F(CharacterViewTest, EachLevelShowsItsLocksLinesAndMask) {
    CharacterView& view = MakeCharacter("Character");
    const std::vector<LevelCase> cases{
        {1, {true, true, true, true}, {true, true, true}, 0.0f},
        {2, {true, true, true, false}, {true, true, true}, 0.25f},
        {3, {true, true, false, false}, {false, true, true}, 0.5f},
        {4, {true, false, false, false}, {false, false, true}, 0.75f},
        {5, {false, false, false, false}, {false, false, false}, 1.0f},
    };
    // The same view goes through all the levels in rising order, so each row also checks that what
    // the previous level left behind is updated.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        view.SetLevel(c.level);
        EXPECT_TRUE(view.GetGameObject().ActiveSelf());
        EXPECT_EQ(Shown(view._levelLocks), c.locks);
        EXPECT_EQ(Shown(view._dottedLines), c.lines);
        EXPECT_FLOAT_EQ(MaskOffset(view), c.maskOffsetInHeights * CharacterHeight);
        EXPECT_FLOAT_EQ(view._characterLockedMask->Transform().OffsetMin().x, 0.0f) << "horizontal offset kept";
    }
}

TEST_F(CharacterViewTest, LevelZeroHidesTheCharacterAndALowerLevelShowsItAgain) {
    CharacterView& view = MakeCharacter("Character");
    view.Assign(Data(), 0);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    // Setting a level above zero is enough to bring the object back, without a second Assign.
    view.SetLevel(2);
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    // Steps from 2 to 1 and then to 0, where the object is hidden again just as it was by
    // assigning 0.
    view.DecreaseLevelVisual();
    EXPECT_EQ(view.Level(), 1);
    view.DecreaseLevelVisual();
    EXPECT_EQ(view.Level(), 0);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
}

TEST_F(CharacterViewTest, AssignSetsPicturesNameAndLockPositionsFromFractionsOfTheWidth) {
    CharacterView& view = MakeCharacter("Character");
    view.Assign(Data(), 3);
    EXPECT_EQ(view._normalImg->GetSprite()->Name(), "character_7");
    EXPECT_EQ(view._backgroundImg->GetSprite()->Name(), "character_7");
    EXPECT_EQ(view.DisplayName(), "Knuckles Varga");
    EXPECT_EQ(view._nameText->GetText(), "Knuckles Varga");
    EXPECT_EQ(view.Level(), 3);
    // The fractions are multiplied by a width of 100, so 0.2 becomes 20 and 0.8 becomes 80.
    const float expected[] = {20.0f, 40.0f, 60.0f, 80.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(view._levelLocks[i]->Transform().AnchoredPosition().x, expected[i]);
        EXPECT_FLOAT_EQ(view._levelLocks[i]->Transform().AnchoredPosition().y, 12.0f) << "vertical position kept";
    }
}

TEST_F(CharacterViewTest, TooFewLockOffsetsAreLoggedAndTheRestStayInPlace) {
    CharacterView& view = MakeCharacter("Character");
    Tables::CharacterData data = Data();
    // One offset for four markers: the first moves to 0.5 * 100 = 50, and the last keeps its x of
    // 0.
    data.LocksOffsetX = {0.5f};
    view.Assign(data, 1);
    EXPECT_TRUE(log.Contains("1 lock offsets for 4 lock markers"));
    EXPECT_FLOAT_EQ(view._levelLocks[0]->Transform().AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(view._levelLocks[3]->Transform().AnchoredPosition().x, 0.0f);
}

}  // namespace
