// The list mechanism shared by the social screens: line objects made, reused and removed, the
// content sized to them, clicks reaching the screen, and the Facebook button; and the line's own
// texts.
#include "view/ui/InteractionEventsView.h"

#include "model/ActionData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "signals/facebook/FacebookLogin.h"
#include "support/StubFacebook.h"
#include "view/ui/SocialEventEntry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Vorn::View::UI {
namespace {

using Platform::Engine::GameObject;

// Tests the shared list base through a minimal screen and line type on a headless engine. Show
// fills the screen's `next` and calls Refresh; the base then has the screen fetch the records,
// matches the number of line objects to them and has it fill the lines. Taps travel back from a
// line to OnEntryClick, which notes the line's text. A login signal on the hub leads to the same
// refresh, and the last test checks a line's texts without any list.
class TestEntry final : public SocialEventEntry<Model::ActionData> {};

// A screen whose records are whatever the test puts in `next`.
class TestListView final : public InteractionEventsView<TestEntry, Model::ActionData> {
public:
    std::vector<Model::ActionData> next;
    std::vector<std::string> clicked;

protected:
    // Changes to `next` show only after a refresh, because the base works on this copy.
    void FetchEntryData() override { _dataList = next; }
    void SetEntries() override {
        // Indexes _entries by record, so it relies on the base having made at least one line per
        // record before this call.
        for (size_t i = 0; i < _dataList.size(); ++i) _entries[i]->SetActionData(_dataList[i]);
    }
    void OnEntryClick(TestEntry& entry) override { clicked.push_back(entry.CurrentAction.Description); }
};

constexpr float LineHeight = 40.0f;
constexpr float Spacing = 10.0f;

class InteractionEventsViewTest : public ::testing::Test {
protected:
    InteractionEventsViewTest() {
        auto& scene = Scene();
        auto& root = scene.CreateObject("List");
        view = &root.AddComponent<TestListView>();
        auto& content = scene.CreateObject("Content", &root);
        // The height starts at 0, so the height checked later can only have come from the view.
        content.Transform().SetSizeDelta({300.0f, 0.0f});
        content.AddComponent<Platform::Engine::VerticalLayoutGroup>(Spacing);
        view->_contentLocation = &content;
        view->_entryTemplate = &scene.Instantiate(
            [&scene](GameObject& line) {
                line.Transform().SetSizeDelta({300.0f, LineHeight});
                auto& entry = line.AddComponent<TestEntry>();
                entry._descriptionText = &scene.CreateObject("Description", &line).AddComponent<Platform::Engine::Text>();
                entry._fbUserNameText = &scene.CreateObject("Name", &line).AddComponent<Platform::Engine::Text>();
                entry._timeSinceText = &scene.CreateObject("Time", &line).AddComponent<Platform::Engine::Text>();
            },
            &root);
        // Kept inactive and outside the content object, so that LiveLines counts only the lines
        // made from it.
        view->_entryTemplate->SetActive(false);
        auto& fb = scene.CreateObject("FacebookButton", &root);
        view->_inviteButton = &fb.AddComponent<Platform::Engine::Button>();
        view->_inviteButtonText = &fb.AddComponent<Platform::Engine::Text>();
        hub.Declare<Signals::Facebook::FacebookLogin>();
        // Comes last, once the content, template, button and text are wired and the login signal
        // is declared.
        view->Init(hub, facebook);
    }

    Platform::Engine::Scene& Scene() { return engine.Scenes().ActiveScene(); }
    void Show(int count) {
        view->next.clear();
        for (int i = 0; i < count; ++i) {
            view->next.push_back({Testing::StubFacebook::Friend("id" + std::to_string(i), "Friend " + std::to_string(i)),
                                  "line " + std::to_string(i)});
        }
        view->Refresh();
    }
    // Line objects that are not being destroyed.
    size_t LiveLines() const {
        size_t n = 0;
        const GameObject& content = *view->_contentLocation;
        // A removed line remains a child until the frame ends, so right after a shrink from 5 to 2
        // ChildCount alone would be too high.
        for (size_t i = 0; i < content.ChildCount(); ++i) n += content.Child(i).IsDestroyed() ? 0 : 1;
        return n;
    }

    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Platform::Signals::SignalHub hub;
    Testing::StubFacebook facebook;
    TestListView* view = nullptr;
};

TEST_F(InteractionEventsViewTest, LinesGrowAndShrinkWithTheRecordsAndTheContentFitsThem) {
    Show(5);
    ASSERT_EQ(view->Entries().size(), 5u);
    EXPECT_EQ(LiveLines(), 5u);
    // One line takes 40 + 10 = 50 units, and the content gets room for half a line more than it
    // holds: 5.5 * 50 = 275.
    EXPECT_FLOAT_EQ(view->_contentLocation->Transform().Size().y, 5.5f * (LineHeight + Spacing));
    EXPECT_EQ(view->Entries()[4]->CurrentAction.Description, "line 4");
    TestEntry* first = view->Entries()[0];

    Show(2);
    EXPECT_EQ(view->Entries().size(), 2u);
    EXPECT_EQ(LiveLines(), 2u);
    EXPECT_EQ(view->Entries()[0], first) << "lines are reused, not remade";
    engine.RunFrame(1.0 / 60);
    // The frame carries out the pending destruction, so now the plain child count has to agree.
    EXPECT_EQ(view->_contentLocation->ChildCount(), 2u);

    Show(0);
    EXPECT_TRUE(view->Entries().empty());
    EXPECT_EQ(view->AmountEntries(), 0);
}

TEST_F(InteractionEventsViewTest, ALineTapReachesTheScreenOnlyWhileTheLineIsKept) {
    Show(3);
    TestEntry* third = view->Entries()[2];
    third->OnButtonClicked();
    EXPECT_EQ(view->clicked, std::vector<std::string>{"line 2"});

    Show(2);
    // The pointer is valid only because no frame has run since the shrink; a RunFrame in between
    // would leave it dangling.
    third->OnButtonClicked();  // removed from the list, still alive until the frame ends
    EXPECT_EQ(view->clicked.size(), 1u);
}

TEST_F(InteractionEventsViewTest, TheFacebookButtonLogsInWhileLoggedOutAndInvitesOnceLoggedIn) {
    facebook.loggedIn = false;
    Show(3);
    // Three records are waiting in `next`, so the empty list comes from the logged-out state and
    // not from missing data.
    EXPECT_TRUE(view->Entries().empty()) << "no lists without Facebook";
    EXPECT_EQ(view->_inviteButtonText->GetText(), view->_loginText);
    view->_inviteButton->Click();
    EXPECT_EQ(facebook.logins, 1);
    EXPECT_EQ(facebook.invites, 0);

    // The stub's flag and the signal are independent, so both are set, the flag first so that the
    // refresh already sees a logged-in player.
    facebook.loggedIn = true;
    hub.Fire(Signals::Facebook::FacebookLogin{true, "me"});
    // No new Show is needed: the records from Show(3) are still in `next`.
    EXPECT_EQ(view->Entries().size(), 3u) << "a login refreshes the list";
    EXPECT_EQ(view->_inviteButtonText->GetText(), view->_inviteText);
    view->_inviteButton->Click();
    EXPECT_EQ(facebook.invites, 1);
    // The same button did both jobs, so the login count must stay at 1 after the invite.
    EXPECT_EQ(facebook.logins, 1);
}

TEST(SocialEventEntryTest, ShowsTheFriendOrThePlaceholderAndTheSpanAsHoursMinutesSeconds) {
    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    auto& scene = engine.Scenes().ActiveScene();
    auto& line = scene.CreateObject("Line");
    auto& entry = line.AddComponent<TestEntry>();
    entry._fbUserNameText = &scene.CreateObject("Name", &line).AddComponent<Platform::Engine::Text>();
    entry._timeSinceText = &scene.CreateObject("Time", &line).AddComponent<Platform::Engine::Text>();

    entry.SetActionData({Testing::StubFacebook::Friend("a", "Ann Lee"), "text"});
    // Only the first word of the friend's name is shown.
    EXPECT_EQ(entry._fbUserNameText->GetText(), "Ann");
    entry.SetActionData({std::nullopt, "text"});
    EXPECT_EQ(entry._fbUserNameText->GetText(), "No name user");
    // A friend with an empty name gets the same placeholder as no friend at all.
    entry.SetActionData({Testing::StubFacebook::Friend("b", ""), "text"});
    EXPECT_EQ(entry._fbUserNameText->GetText(), "No name user");

    // 3723 s is 3600 + 2 * 60 + 3, so 01:02:03. Hours are not wrapped into days and may exceed two
    // digits. The minimum, -9223372036854775808 s, is 2562047788015215 hours plus 1808 s, which is
    // 30:08; its magnitude is one more than the signed type can hold, so simply negating the span
    // would overflow.
    for (auto [span, shown] : std::vector<std::pair<std::chrono::seconds, std::string>>{
             {std::chrono::hours(2), "02:00:00"}, {std::chrono::seconds(3723), "01:02:03"},
             {std::chrono::hours(100), "100:00:00"}, {std::chrono::seconds(0), "00:00:00"},
             {std::chrono::seconds(-5), "-00:00:05"},
             // The most negative span has a magnitude too.
             {std::chrono::seconds::min(), "-2562047788015215:30:08"}}) {
        entry.SetTimeSinceText(span);
        EXPECT_EQ(entry._timeSinceText->GetText(), shown);
    }
}

}  // namespace
}  // namespace Vorn::View::UI
