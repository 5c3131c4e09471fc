// Names of other players on the HUD's texts (the target, the toasts, the attack's target) show as
// typed and stay inside their rectangles.
#include "content/TerritoryScenesFixture.h"

#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/flow_graph/signals/ViewTerritoryToast.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Engine::Text;

// The opening tag is 15 characters and the whole name 515, so one value serves both checks: markup
// that must survive as plain characters, and a text far too wide for its label.
const std::string TaggedLongName = "<color=#ff0000>" + std::string(500, 'W');

class PlayerNamesContentTest : public Testing::TerritoryScenesFixture {
protected:
    Text& TextAt(const std::string& root, const std::string& path) {
        auto* object = Find(root).FindChild(path);
        EXPECT_NE(object, nullptr) << root << "/" << path;
        auto* text = object ? object->GetComponentInChildren<Text>() : nullptr;
        if (!text) ADD_FAILURE() << "no text at " << root << "/" << path;
        return *text;
    }
    // Draws the text alone into its world rectangle: every glyph must stay inside it.
    static void ExpectInside(const Text& text) {
        // The bounds are already in world coordinates, so the text is drawn with the identity
        // transform; another transform would shift the glyphs away from the rectangle they are
        // compared with.
        const auto bounds = text.GetGameObject().Transform().WorldBounds();
        Platform::Engine::BitmapFont font;
        Platform::Engine::DrawList list;
        list.Clear({0, 0, 540, 960}, Platform::Engine::Color::Black(), font);
        text.Draw(list, Platform::Engine::Transform2D::Identity(), bounds);
        // An empty list would pass the loop below without checking anything, so the draw must
        // first have produced more than three commands.
        ASSERT_GT(list.Size(), 3u);
        for (const auto& command : list.Commands()) {
            // Each command's quad maps the unit square to the screen: {0, 0} gives its left edge
            // and {1, 1} its right. Only x is compared, with 0.01 of slack for float rounding.
            EXPECT_GE(command.quad.Apply({0, 0}).x, bounds.XMin() - 0.01f);
            EXPECT_LE(command.quad.Apply({1, 1}).x, bounds.XMax() + 0.01f);
        }
    }
};

TEST_F(PlayerNamesContentTest, AVisitorsNameInAToastShowsAsTypedInsideTheToast) {
    Start("Game");
    Frames(5);
    App<Platform::FlowGraph::FlowSignalHub>().RaiseGlobal(
        *App<Platform::FlowGraph::FlowSignalHub>().Find("ViewTerritoryToast"),
        {View::FlowSignals::ViewTerritoryToast{TaggedLongName}});
    Frames(2);
    Text& toast = TextAt("Toasts", "Notice/Text");
    ASSERT_TRUE(toast.GetGameObject().ActiveInHierarchy());
    // The fixed suffix follows the name directly, so a tag that was parsed or a name that was cut
    // in the stored text would break the equality.
    EXPECT_EQ(toast.PlainText(), TaggedLongName + " VISITED YOUR TERRITORY");
    ExpectInside(toast);
}

TEST_F(PlayerNamesContentTest, TheTargetsNameShowsAsTypedInsideItsPanel) {
    const std::pair<const char*, const char*> labels[] = {{"Game", "TargetPanel"}, {"Attack", "TargetPanel"}};
    for (const auto& [scene, panel] : labels) {
        SCOPED_TRACE(scene);
        Start(scene);
        Frames(5);
        ASSERT_EQ(SceneName(), scene);
        Text& name = TextAt(panel, "Name");
        // The name is written straight into the scene's own label, so what is tested is how the
        // scene sets that label up, not the code that fills it during play.
        name.SetText(TaggedLongName);
        EXPECT_EQ(name.PlainText(), TaggedLongName);
        ExpectInside(name);
    }
}

}  // namespace
