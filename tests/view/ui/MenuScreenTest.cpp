/*
 * Builds a news screen's list by hand and reads it back through the screen: which rows are
 * reported, with what texts and button, and whether the screen counts as open. The fixture makes
 * six rows that differ in what they contain and in what is hidden or switched off, and both tests
 * query that same list. A frame is run after building, before the screen is asked for anything.
 */
#include "view/ui/MenuScreen.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Vorn::View::UI {
namespace {

using Platform::Engine::Button;
using Platform::Engine::GameObject;
using Platform::Engine::Text;

class MenuScreenTest : public testing::Test, public Platform::Engine::Testing::EngineTest {
protected:
    // Without a text the object gets no Text component, so it serves as a plain container. An
    // empty string is not null and would still add one.
    GameObject& Child(GameObject& parent, const char* name, const char* text = nullptr) {
        GameObject& o = Active().CreateObject(name, &parent);
        if (text) o.AddComponent<Text>(text);
        return o;
    }
    // The caption sits on a child object, apart from the button's own name. For Row1 the reported
    // button text is therefore "Collect", not "Row1".
    Button& ButtonOn(GameObject& o, const char* label) {
        o.AddComponent<Platform::Engine::Image>();
        Child(o, "Label", label);
        return o.AddComponent<Button>();
    }

    // A list screen: a full row, a row that is itself its button, a hidden row, a row whose
    // button is off, one whose button is hidden and one without a button.
    MenuScreen& BuildScreen() {
        GameObject& root = Active().CreateObject("NewsScreen");
        MenuScreen& screen = root.AddComponent<MenuScreen>();
        screen.Action = MenuActions::News;
        screen.Name = "News";
        GameObject& list = Child(root, "List");
        screen.RowParent = &list;

        GameObject& full = Child(list, "Row0");
        // With rich text off the tag is ordinary characters, and the row has to report the name
        // with "<color=#ff0000>" still in it.
        Child(full, "Name", "<color=#ff0000>Bob").GetComponent<Text>()->SetRichText(false);
        // Description and Level stand one level deeper than Name and Time, so reading a row has to
        // look below its direct children.
        GameObject& body = Child(full, "Body");
        Child(body, "Description", "Bob raided you");
        Child(body, "Level", "7");
        Child(full, "Time", "5 min ago");
        ButtonOn(Child(full, "Revenge"), "Revenge");

        GameObject& self = Child(list, "Row1");
        ButtonOn(self, "Collect");
        Child(self, "Name", "Ann");
        Child(self, "Time", "old").SetActive(false);

        // An inactive row is left out of the result altogether: six rows are built and five come
        // back, so from here on result index 2 is Row3.
        Child(list, "Row2").SetActive(false);
        ButtonOn(Child(Child(list, "Row3"), "Send"), "Send").SetInteractable(false);
        GameObject& hidden = Child(Child(list, "Row4"), "Go");
        ButtonOn(hidden, "Go");
        hidden.SetActive(false);
        Child(Child(list, "Row5"), "Name", "Cleo");
        return screen;
    }
};

TEST_F(MenuScreenTest, RowsReadTheNamedTextsAndTheFirstButton) {
    MenuScreen& screen = BuildScreen();
    Frames(1);
    auto rows = screen.Rows();
    ASSERT_EQ(rows.size(), 5u);

    EXPECT_EQ(rows[0].name, "<color=#ff0000>Bob");
    EXPECT_EQ(rows[0].description, "Bob raided you");
    EXPECT_EQ(rows[0].level, "7");
    EXPECT_EQ(rows[0].time, "5 min ago");
    ASSERT_NE(rows[0].button, nullptr);
    EXPECT_EQ(rows[0].buttonText, "Revenge");
    EXPECT_TRUE(rows[0].enabled);

    EXPECT_EQ(rows[1].name, "Ann");
    EXPECT_EQ(rows[1].time, "");  // hidden inside the row
    EXPECT_EQ(rows[1].button, Active().Find("Row1")->GetComponent<Button>());
    EXPECT_EQ(rows[1].buttonText, "Collect");
    EXPECT_TRUE(rows[1].enabled);

    struct Expected {
        const char* buttonText;
        bool hasButton;
        bool enabled;
    };
    // These are Row3, Row4 and Row5. Send has its button switched off and is not enabled; Go is
    // merely hidden and still counts as enabled; the last row has no button, so its text is empty
    // and it is not enabled.
    const Expected rest[] = {{"Send", true, false}, {"Go", true, false}, {"", false, false}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[2 + i].buttonText, rest[i].buttonText);
        EXPECT_EQ(rows[2 + i].button != nullptr, rest[i].hasButton);
        EXPECT_EQ(rows[2 + i].enabled, rest[i].enabled);
    }
    EXPECT_EQ(rows[4].name, "Cleo");
}

TEST_F(MenuScreenTest, OpensClosesAndIsFoundInItsScene) {
    GameObject& parent = Active().CreateObject("Screens");
    MenuScreen& news = BuildScreen();
    // Both screens go under one parent, so that switching the parent off can be told apart from
    // closing a screen.
    news.GetGameObject().SetParent(&parent);
    GameObject& second = Active().CreateObject("BribesScreen", &parent);
    MenuScreen& bribes = second.AddComponent<MenuScreen>();
    bribes.Name = "Bribes";
    Frames(1);

    EXPECT_TRUE(news.IsOpen());
    news.Close();
    EXPECT_FALSE(news.IsOpen());
    // A closed screen still reads its rows, with the buttons that it would show enabled.
    auto rows = news.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0].enabled);
    news.Open();
    EXPECT_TRUE(news.IsOpen());
    // The screen's own object stays active here. It counts as closed because an object above it is
    // off.
    parent.SetActive(false);
    EXPECT_FALSE(news.IsOpen());

    EXPECT_TRUE(bribes.Rows().empty());  // no row parent
    // The parent is still inactive at this point, so the search has to find screens that are not
    // showing.
    auto screens = MenuScreen::InScene(Active());
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0], &news);
    EXPECT_EQ(screens[1], &bribes);
}

}  // namespace
}  // namespace Vorn::View::UI
