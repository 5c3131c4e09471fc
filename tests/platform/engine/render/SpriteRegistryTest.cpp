/*
 * Checks how sprites and materials are looked up by name: a missing sprite gives a shared
 * placeholder, a missing material null, and both log a warning, which a capture made beforehand
 * counts.
 */
#include "platform/engine/render/SpriteRegistry.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

TEST(SpriteRegistry, UnknownNameGivesTheCheckerPlaceholderAndALogLine) {
    LogCapture capture;
    SpriteRegistry sprites;
    SpritePtr sprite = sprites.Get("dragon");
    ASSERT_EQ(sprite, sprites.Placeholder());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Sprite not found: dragon"), 1);
    const Texture& t = sprite->GetTexture();
    EXPECT_EQ(t.At(0, 0), Color::Magenta());
    // The colour changes within the first eighth of the width, so this sample falls in a black
    // cell.
    EXPECT_EQ(t.At(t.Width() / 8, 0), Color::Black());
    // Find reports the gap as null, which also shows that Get did not store the placeholder under
    // the missing name.
    EXPECT_EQ(sprites.Find("dragon"), nullptr);
}

TEST(SpriteRegistry, AliasSharesThePictureUnderItsOwnName) {
    SpriteRegistry sprites;
    sprites.Add("bag", Texture(4, 4, Color::Red()));
    ASSERT_TRUE(sprites.AddAlias("money_slot", "bag"));
    SpritePtr alias = sprites.Get("money_slot");
    EXPECT_EQ(alias->Name(), "money_slot");
    // Both names share one texture, so an alias costs no second copy of the pixels.
    EXPECT_EQ(alias->SharedTexture(), sprites.Get("bag")->SharedTexture());
    LogCapture capture;
    EXPECT_FALSE(sprites.AddAlias("x", "missing"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Sprite not found: missing"), 1);
}

TEST(SpriteRegistry, MaterialsByNameAndReplacementKeepsTheAddress) {
    LogCapture capture;
    SpriteRegistry sprites;
    ASSERT_NE(sprites.GetMaterial("grayscale"), nullptr);
    EXPECT_EQ(sprites.GetMaterial("gold_frame"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Material not found: gold_frame"), 1);
    sprites.AddMaterial({"gold_frame", Material::Mode::Normal, Color::Red()});
    const Material* first = sprites.GetMaterial("gold_frame");
    sprites.AddMaterial({"gold_frame", Material::Mode::Normal, Color::Blue()});
    // A replacement is written into the existing entry, so pointers handed out earlier stay valid
    // and see the new tint.
    EXPECT_EQ(sprites.GetMaterial("gold_frame"), first);
    EXPECT_EQ(first->tint, Color::Blue());
}

}  // namespace
}  // namespace Vorn::Platform::Engine
