/*
 * Checks what a click in the friend list sets off: the target is chosen, its data is requested,
 * and the flow signal is raised only once the answer has come. A fake controller keeps the
 * callbacks of the list, so each test decides when, or whether, the answer arrives.
 */
#include "view/ui/TargetList.h"

#include "controller/ITargetController.h"
#include "model/ITargetData.h"
#include "view/territory/TerritoryViewFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Vorn;

// Records what is asked of it and answers a refresh only when the test says so, as the backend
// answers a friend's fetch in a later frame.
class PendingTargets final : public Controller::ITargetController {
public:
    void NextTarget() override {}
    // Callbacks are kept in the order of the requests and stay in the vector after being called,
    // so a test picks one by index.
    void RefreshTarget(std::function<void()> callback) override { pending.push_back(std::move(callback)); }
    void SetFriendTarget(const std::string& id) override { chosen.push_back(id); }

    std::vector<std::string> chosen;
    std::vector<std::function<void()>> pending;
};

class TargetListTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        list = &Scene().CreateObject("Friends").AddComponent<View::UI::TargetList>();
        list->ClickedSignal = &FlowHub().Define("TargetChosen");
        list->Init(targets, Get<Model::ITargetData>());
        // The id is set after Init, so the list has to look up the current target when clicked; an
        // id copied in Init would miss "fb1".
        Get<Model::ITargetData>().SetId("fb1");
    }

    PendingTargets targets;
    View::UI::TargetList* list = nullptr;
};

TEST_F(TargetListTest, TheFriendAlreadyTargetedChangesNothing) {
    list->OnEntryClicked("fb1");
    EXPECT_TRUE(targets.chosen.empty());
    EXPECT_TRUE(targets.pending.empty());
    EXPECT_EQ(recorder->Count("TargetChosen"), 0);
}

TEST_F(TargetListTest, AnotherFriendIsFetchedAgainBeforeTheFlowHearsOfIt) {
    list->OnEntryClicked("fb2");
    EXPECT_EQ(targets.chosen, std::vector<std::string>{"fb2"});
    ASSERT_EQ(targets.pending.size(), 1u);
    EXPECT_EQ(recorder->Count("TargetChosen"), 0) << "not before the friend's data is in";
    targets.pending[0]();
    ASSERT_EQ(recorder->Count("TargetChosen"), 1);
    // The signal has to go out as a global one, not just be raised.
    EXPECT_TRUE(recorder->Last("TargetChosen")->global);
}

TEST_F(TargetListTest, AnAnswerAfterTheListIsGoneRaisesNothing) {
    list->OnEntryClicked("fb2");
    // The request is still open when the list is destroyed. The frame lets the removal take
    // effect, and the callback, which outlives the list, must then do nothing.
    Scene().Destroy(list->GetGameObject());
    Frames(1);
    targets.pending[0]();
    EXPECT_EQ(recorder->Count("TargetChosen"), 0);
}

}  // namespace
