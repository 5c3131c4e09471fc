/*
 * Checks the life cycle of objects and components: waking, updating, disabling, destruction,
 * instantiation, reparenting and application events. Probe components write a line into the shared
 * journal for their callbacks, so the order of calls can be compared as a list of strings. Some
 * effects come within the call itself, such as Awake on an active object, while others wait for
 * Frames, such as Start and the end of a destroyed object; the tests look at the journal on both
 * sides of that boundary.
 */
#include "platform/engine/scene/GameObject.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;
using Testing::Probe;

class GameObjectTest : public testing::Test, public EngineTest {};

TEST_F(GameObjectTest, ComponentOfALiveObjectWakesAtOnceAndStartsNextFrame) {
    GameObject& object = Active().CreateObject("A");
    Probe& probe = object.AddComponent<Probe>("A", journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Frames(2);
    // The headless back end reports the first focus at the start of frame 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Focus", "A.Start", "A.Update", "A.Update"}));
    EXPECT_EQ(object.GetComponent<Probe>(), &probe);
}

TEST_F(GameObjectTest, InactiveParentKeepsChildrenAsleepUntilActivated) {
    GameObject& parent = Active().CreateObject("P");
    // Must come before the component is added, or the child would wake at once.
    parent.SetActive(false);
    GameObject& child = Active().CreateObject("C", &parent);
    child.AddComponent<Probe>("C", journal);
    Frames(1);
    EXPECT_TRUE(journal.empty());
    // The child itself was never switched off; it is inactive through its parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    // Switched off again before a frame has run, so the component has been awake and enabled
    // without a single Update.
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "C.OnDisable");
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C.Update"), 0);
}

TEST_F(GameObjectTest, DisabledComponentSkipsUpdateButKeepsRunningWhenEnabledAgain) {
    Probe& probe = Active().CreateObject("A").AddComponent<Probe>("A", journal);
    Frames(1);
    probe.SetEnabled(false);
    Frames(2);
    // The one update is from frame 1; the two disabled frames add nothing.
    EXPECT_EQ(probe.updates, 1);
    probe.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(GameObjectTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    GameObject& parent = Active().CreateObject("P");
    parent.AddComponent<Probe>("P", journal);
    GameObject& child = Active().CreateObject("C", &parent);
    child.AddComponent<Probe>("C", journal);
    ObjectRef childRef(child);
    Frames(1);
    journal.clear();
    parent.Destroy();
    child.Destroy();  // also listed: freed once, with its parent
    EXPECT_TRUE(parent.IsDestroyed());
    // The reference reads null as soon as the object is marked destroyed, although its components
    // still get their Update in the coming frame.
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    // Both objects finish the frame, then OnDisable runs for parent and child before OnDestroy
    // runs for either.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Update", "C.Update", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
                                                 "C.OnDestroy"}));
    EXPECT_EQ(Active().RootCount(), 0u);
}

TEST_F(GameObjectTest, InstantiateRunsTheTemplateThenTheCallbackThenWakes) {
    ObjectTemplate symbol = [this](GameObject& o) {
        o.SetName("Symbol");
        o.AddComponent<Probe>("Symbol", journal);
        Active().CreateObject("Image", &o);
    };
    GameObject& reel = Active().CreateObject("Reel");
    GameObject& first = Active().Instantiate(symbol, &reel, [this](GameObject&) { journal.push_back("Inject"); });
    // The template adds the Probe, yet its Awake follows the Inject line: waking is held back
    // until the callback is done, so the callback can supply what Awake needs.
    EXPECT_EQ(journal, (std::vector<std::string>{"Inject", "Symbol.Awake", "Symbol.OnEnable"}));
    EXPECT_EQ(first.Parent(), &reel);
    EXPECT_NE(first.FindChild("Image"), nullptr);

    // Copying a live object runs the template it was made from, hence the name Symbol. An object
    // from CreateObject has none, so copying Plain below logs an error.
    GameObject& second = Active().Instantiate(first, &reel);
    EXPECT_EQ(second.Name(), "Symbol");
    EXPECT_EQ(reel.ChildCount(), 2u);

    LogCapture capture;
    GameObject& plain = Active().CreateObject("Plain");
    Active().Instantiate(plain);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Instantiate: Plain has no template"), 1);
}

TEST_F(GameObjectTest, ReparentingFollowsTheNewParentsActivityAndRefusesCycles) {
    GameObject& a = Active().CreateObject("A");
    GameObject& b = Active().CreateObject("B", &a);
    GameObject& hidden = Active().CreateObject("Hidden");
    hidden.SetActive(false);
    b.SetParent(&hidden);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_EQ(a.ChildCount(), 0u);
    // Find also reaches objects that are inactive and not at the top level.
    EXPECT_EQ(Active().Find("B"), &b);

    LogCapture capture;
    // Hidden is already the parent of B, so this would close a loop; the call logs an error and
    // leaves Hidden at the top level.
    hidden.SetParent(&b);
    EXPECT_EQ(capture.Count(LogLevel::Error, "SetParent: Hidden cannot become a child of itself"), 1);
    EXPECT_EQ(hidden.Parent(), nullptr);

    GameObject& c = Active().CreateObject("C", &hidden);
    // B was the first child; index 0 puts C in front of it and B stays a child.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&hidden.Child(0), &c);
    EXPECT_EQ(hidden.FindChild("B"), &b);
}

TEST_F(GameObjectTest, FocusAndPauseReachComponentsAtTheNextFrameOncePerChange) {
    Active().CreateObject("A").AddComponent<Probe>("A", journal);
    Frames(1);  // the headless back end reports the first focus
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A.Focus"), journal.end());
    journal.clear();
    engine.App().ReportFocus(false);
    // Repeats the state just reported, so it must not lead to a second Blur.
    engine.App().ReportFocus(false);
    engine.App().ReportPause(true);
    // Reports are held until the next frame starts; nothing is delivered from inside the Report
    // calls.
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal.front(), "A.Blur");
    EXPECT_EQ(journal[1], "A.Pause");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.Blur"), 1);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
