/*
 * Checks which object receives pointer callbacks, in what order they come, and how long a key
 * counts as held. The pointer tests lay out boxes in a headless 200 by 100 view, inject input,
 * step a frame and then compare the shared journal, in which handlers record their callbacks.
 * Input has to be followed by a frame before its callbacks are looked for.
 */
#include "platform/engine/input/PointerDispatcher.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/input/IBeginDragHandler.h"
#include "platform/engine/input/IEndDragHandler.h"
#include "platform/engine/input/IPointerClickHandler.h"
#include "platform/engine/input/IPointerDownHandler.h"
#include "platform/engine/input/IPointerUpHandler.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

// Implements all five pointer interfaces, so the journal shows the order of the callbacks across
// them as well as who got them.
class Handler : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IBeginDragHandler,
                public IEndDragHandler {
public:
    explicit Handler(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData& d) override {
        Note("begin");
        beginAt = d.position;
    }
    void OnEndDrag(const PointerEventData& d) override {
        Note("end");
        endAt = d.position;
    }
    Vector2 beginAt, endAt;

private:
    // The object's name goes in front, so that handlers on several boxes can share one journal and
    // still be told apart.
    void Note(const char* what) { _journal.push_back(GetGameObject().Name() + "." + what); }
    std::vector<std::string>& _journal;
};

class ClickOnly : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// GoogleTest builds a new fixture for each test, so the scene, the input state and the journal
// start afresh.
class PointerDispatcherTest : public testing::Test, public EngineTest {
protected:
    // Both anchors sit at the parent's zero corner, so the size delta is the box's full size and
    // the position is that of its centre. A box at {50, 50} of size {60, 60} covers 20 to 80 on
    // both axes.
    GameObject& Box(const char* name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = Active().CreateObject(name, parent);
        o.Transform().SetAnchors({0, 0}, {0, 0});
        o.Transform().SetAnchoredPosition(position);
        o.Transform().SetSizeDelta(size);
        return o;
    }
};

TEST_F(PointerDispatcherTest, TapGoesToTheTopMostHandlerOnly) {
    Box("Below", {50, 50}, {60, 60}).AddComponent<Handler>(journal);
    Box("Above", {60, 50}, {40, 40}).AddComponent<Handler>(journal);
    // Inside both boxes: Below spans 20 to 80 across and Above 40 to 80. Above was created later
    // and wins; Below hears nothing.
    engine.GetInput().InjectTap({60, 50});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Above.down", "Above.up", "Above.click"}));
    journal.clear();
    engine.GetInput().InjectTap({30, 50});  // only Below there
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Below.down", "Below.up", "Below.click"}));
}

TEST_F(PointerDispatcherTest, AVisibleImageBlocksWhatLiesBelowAndAChildBubblesToItsParent) {
    Box("Button", {50, 50}, {60, 60}).AddComponent<Handler>(journal);
    // Covers 10 to 90 on both axes, and so the whole of Button. It has no handler, yet its image
    // is enough to stop the tap.
    GameObject& dialog = Box("Dialog", {50, 50}, {80, 80});
    dialog.AddComponent<Image>();
    engine.GetInput().InjectTap({50, 50});
    Frames(1);
    EXPECT_TRUE(journal.empty());

    dialog.SetActive(false);
    GameObject& parent = Box("Parent", {150, 50}, {60, 60});
    parent.AddComponent<Handler>(journal);
    Box("Icon", {30, 30}, {20, 20}, &parent).AddComponent<Image>();
    engine.GetInput().InjectTap({130, 30});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Parent.down", "Parent.up", "Parent.click"}));
}

TEST_F(PointerDispatcherTest, ReleaseElsewhereGivesUpButNoClick) {
    Box("A", {50, 50}, {40, 40}).AddComponent<Handler>(journal);
    // Takes clicks only, so its counter would show a click handed to whatever lies under the
    // release point.
    ClickOnly& other = Box("B", {150, 50}, {40, 40}).AddComponent<ClickOnly>();
    engine.GetInput().InjectPointerDown({50, 50});
    Frames(1);
    engine.GetInput().InjectPointerUp({150, 50});
    Frames(1);
    // Moving to the release point is a drag of A (A handles drags); no click on A or on B.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.down", "A.begin", "A.up", "A.end"}));
    EXPECT_EQ(other.clicks, 0);
}

TEST_F(PointerDispatcherTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    Handler& h = Box("Stage", {100, 50}, {200, 100}).AddComponent<Handler>(journal);
    engine.GetInput().InjectPointerDown({100, 80});
    engine.GetInput().InjectPointerMove({100, 75});  // 5 px: no drag yet
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Stage.down"}));
    // Now 20 px from the press, which is past the threshold. The begin event carries the pointer's
    // present position, y = 60, and not the press point at y = 80.
    engine.GetInput().InjectPointerMove({100, 60});
    Frames(1);
    EXPECT_EQ(journal.back(), "Stage.begin");
    EXPECT_FLOAT_EQ(h.beginAt.y, 60);
    // Still over Stage, where the press began, so a click is sent even after a drag; the end of
    // the drag comes last.
    engine.GetInput().InjectPointerUp({100, 20});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Stage.down", "Stage.begin", "Stage.up", "Stage.click", "Stage.end"}));
    EXPECT_FLOAT_EQ(h.endAt.y, 20);
    EXPECT_FALSE(engine.GetInput().IsPointerDown());
}

TEST_F(PointerDispatcherTest, BackKeyIsHeldInEveryFrameUntilReleased) {
    Input& input = engine.GetInput();
    input.InjectKeyDown(KeyCode::Escape);
    std::vector<bool> held;
    // The key went down once, before the loop; it must stay held through frames that bring no new
    // key event.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        held.push_back(input.GetKey(KeyCode::Escape));
    }
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    input.InjectKeyUp(KeyCode::Escape);
    Frames(1);
    held.push_back(input.GetKey(KeyCode::Escape));
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));

    // Pressed and released between two frames: still held in that frame.
    input.InjectKeyDown(KeyCode::Escape);
    input.InjectKeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    // The release that came within the same gap takes effect one frame later, so code that polls
    // once a frame still sees the short press.
    Frames(1);
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace Vorn::Platform::Engine
