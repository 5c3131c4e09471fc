/*
 * Checks what a text label draws: whether colour tags are read or shown as typed, and what happens
 * to a line too long for its rectangle. A test builds a label with Label, sets its options, then
 * looks at the result in up to two ways: Glyphs gives the draw commands of a fresh frame,
 * LitColumns the extent of its light pixels. Both render anew on each call, so a change to the
 * label shows up without further steps.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

// Screen 200 × 100 on a blue backdrop; the label's rectangle is 100 × 20 with its lower left
// corner at (50, 40).
class TextTest : public testing::Test, public EngineTest {
protected:
    static constexpr float Left = 50.0f;
    static constexpr float Right = 150.0f;

    // A new label; the one before it goes.
    Text& Label(const std::string& text) {
        // Made once and before the first label, so that the labels are drawn on top of it.
        if (!Active().Find("Backdrop")) {
            GameObject& backdrop = Active().CreateObject("Backdrop");
            backdrop.Transform().Stretch();
            backdrop.AddComponent<Image>().SetColor(Color::Blue());
        }
        // The old label is only hidden, not destroyed, which is enough to keep its glyphs out of
        // the next frame.
        if (_label) _label->SetActive(false);
        GameObject& label = Active().CreateObject("Label");
        // With anchors and pivot at the lower left, the anchored position is the rectangle's lower
        // left corner on the screen.
        label.Transform().SetAnchors({0, 0}, {0, 0});
        label.Transform().SetPivot({0, 0});
        label.Transform().SetAnchoredPosition({Left, 40});
        label.Transform().SetSizeDelta({Right - Left, 20});
        _label = &label;
        Text& t = label.AddComponent<Text>(text, 9.0f);
        t.SetColor(Color::White());
        return t;
    }

    std::vector<DrawCommand> Glyphs() {
        engine.RenderFrame();
        std::vector<DrawCommand> glyphs;
        for (const auto& c : engine.LastDrawList().Commands())
            if (c.kind == DrawCommand::Kind::Glyph) glyphs.push_back(c);
        return glyphs;
    }

    // Columns of the frame that hold a light pixel.
    std::pair<int, int> LitColumns() {
        const Texture& frame = engine.RenderFrame();
        // A frame without light pixels gives back these start values, the width and -1, so first >
        // last marks an empty result. Red is the channel tested below because white glyphs have it
        // and the blue backdrop does not.
        int first = frame.Width(), last = -1;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                if (frame.At(x, y).r > 0.5f) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

private:
    GameObject* _label = nullptr;
};

TEST_F(TextTest, PlainTextShowsItsTagsAsTyped) {
    Text& text = Label("<color=#ff0000>Bob</color>");
    text.SetRichText(false);
    EXPECT_EQ(text.PlainText(), "<color=#ff0000>Bob</color>");
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_FALSE(text.Runs()[0].color);
    auto glyphs = Glyphs();
    // One glyph for each of the 26 characters, brackets included.
    EXPECT_EQ(glyphs.size(), std::string("<color=#ff0000>Bob</color>").size());
    for (const auto& g : glyphs) EXPECT_EQ(g.color, Color::White());

    // A new text stays plain; turning rich text on again reads the tags.
    text.SetText("<color=red>Al</color>");
    EXPECT_EQ(text.PlainText(), "<color=red>Al</color>");
    text.SetRichText(true);
    EXPECT_EQ(text.PlainText(), "Al");
    EXPECT_EQ(Glyphs().size(), 2u);
}

TEST_F(TextTest, EllipsisKeepsEveryLongLineInsideItsRectangle) {
    struct Case {
        const char* label;
        bool rich;
        Text::HorizontalAlignment alignment;
        std::string text;
    };
    // 500 wide letters cannot fit into 100 units at size 9, so each case below has a line that
    // must be cut.
    const std::string name(500, 'W');
    const Case cases[] = {
        {"left", false, Text::HorizontalAlignment::Left, name},
        {"centre", false, Text::HorizontalAlignment::Center, name},
        {"right", false, Text::HorizontalAlignment::Right, name},
        {"tagged", false, Text::HorizontalAlignment::Center, "<color=#ff0000>" + name},
        {"coloured runs", true, Text::HorizontalAlignment::Left, "ab<color=red>" + name + "</color>cd"},
        {"second line", false, Text::HorizontalAlignment::Center, "Top\n" + name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Text& text = Label(c.text);
        text.SetRichText(c.rich);
        text.SetAlignment(c.alignment, Text::VerticalAlignment::Middle);
        text.SetOverflow(Text::Overflow::Ellipsis);
        auto glyphs = Glyphs();
        ASSERT_GT(glyphs.size(), 3u);
        for (const auto& g : glyphs) {
            // The unit corners (0, 0) and (1, 1) map to the left and right edges of the glyph on
            // the screen.
            EXPECT_GE(g.quad.Apply({0, 0}).x, Left);
            EXPECT_LE(g.quad.Apply({1, 1}).x, Right);
        }
        BitmapFont font;
        // Dots are recognised by their bitmap: the last three glyphs must match a full stop of the
        // label's size, 9.
        const GlyphBitmap* dot = &font.Glyph(U'.', 9);
        for (size_t i = glyphs.size() - 3; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i].glyph->alpha, dot->alpha);
        auto [first, last] = LitColumns();
        EXPECT_GE(first, static_cast<int>(Left));
        // Column 150 is the first one outside the rectangle, hence the strict comparison.
        EXPECT_LT(last, static_cast<int>(Right));
    }
}

TEST_F(TextTest, EllipsisLeavesAFittingLineWholeAndOverflowRunsPastTheSides) {
    Text& text = Label("Bob\n" + std::string(500, 'W'));
    text.SetOverflow(Text::Overflow::Ellipsis);
    const size_t cut = Glyphs().size();
    EXPECT_EQ(Glyphs()[0].glyph->alpha, BitmapFont().Glyph(U'B', 9).alpha);
    text.SetOverflow(Text::Overflow::Overflow);
    // 3 for Bob and 500 for the long line; the line break draws no glyph.
    EXPECT_EQ(Glyphs().size(), 503u);
    EXPECT_LT(cut, 503u);
    auto [first, last] = LitColumns();
    EXPECT_LT(first, static_cast<int>(Left) - 10);
    EXPECT_GT(last, static_cast<int>(Right) + 10);
}

TEST_F(TextTest, ARectangleNarrowerThanTheDotsShowsOnlyWhatFits) {
    Text& text = Label("Wilhelmina");
    text.GetGameObject().Transform().SetSizeDelta({8, 20});
    text.SetOverflow(Text::Overflow::Ellipsis);
    // The right limit is 50 + 8 = 58; how many glyphs remain is left open.
    for (const auto& g : Glyphs()) EXPECT_LE(g.quad.Apply({1, 1}).x, Left + 8.0f);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
