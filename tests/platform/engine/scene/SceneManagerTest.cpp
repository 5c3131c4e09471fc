/*
 * Checks scene loading and the order in which components are walked in a frame. The fixture
 * registers three scenes whose views are Probes, and hooks, probes and the SceneLoaded event all
 * write into one journal, so a whole load can be compared line by line. LoadScene notes a request
 * and the next frame carries it out: the old scene is torn down, then the new one is built, woken,
 * announced and started. Later tests cover what ends with a scene, what outlives it, and requests
 * for scenes that are not registered.
 */
#include "platform/engine/scene/SceneManager.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/ISceneHooks.h"
#include "platform/engine/ui/Image.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;
using Testing::Probe;

// Stands in for the app's container: notes when it is made and discarded, and what it saw.
class RecordingHooks : public ISceneHooks {
public:
    // Keeps a reference, so the journal must outlive the hooks.
    explicit RecordingHooks(std::vector<std::string>& journal) : _journal(journal) {}
    void OnSceneBuilt(Scene& scene) override {
        _journal.push_back("Built " + scene.Name());
        // Objects exist but none is awake: the place for Init.
        awakeWhenBuilt = !journalHasAwake(scene.Name());
    }
    void OnSceneUnloaded(Scene& scene) override { _journal.push_back("Unloaded " + scene.Name()); }
    bool awakeWhenBuilt = false;

private:
    // Looks for the exact line written by the Probe that SetUp names after the scene, for example
    // GameView.Awake.
    bool journalHasAwake(const std::string& scene) const {
        for (const auto& line : _journal)
            if (line == scene + "View.Awake") return true;
        return false;
    }
    std::vector<std::string>& _journal;
};

class Ticker : public Component {
public:
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
protected:
    // Keeps the handle so that a test can ask about the routine after the component itself is
    // gone.
    void Start() override { handle = StartRoutine(Tick()); }
public:
    RoutineHandle handle;
};

class SceneManagerTest : public testing::Test, public EngineTest {
protected:
    void SetUp() override {
        engine.Scenes().SetHooks(&hooks);
        for (auto [name, index] : {std::pair{"Game", 0}, {"WorldMap", 1}, {"Raid", 2}}) {
            std::string sceneName = name;
            // The builder runs later, at load time, so it captures its own copy of the name; the
            // loop's string is gone by then.
            engine.Scenes().Register(sceneName, index, [this, sceneName](Scene& scene) {
                scene.CreateObject("Root").AddComponent<Probe>(sceneName + "View", journal);
            });
        }
        loaded = engine.Scenes().SceneLoaded().Subscribe([this](Scene& s) { journal.push_back("Loaded " + s.Name()); });
    }
    // The hooks are a member of this fixture and die before the engine in the base class, so the
    // engine must let go of the pointer first.
    void TearDown() override { engine.Scenes().SetHooks(nullptr); }

    // The journal comes from the EngineTest base, which is constructed before this member and can
    // therefore be bound here.
    RecordingHooks hooks{journal};
    EventSubscription loaded;
};

// Notes its Update and LateUpdate in a journal; an action can run inside its Update.
class PhaseRecorder : public Component {
public:
    PhaseRecorder(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
    std::function<void()> onUpdate;

protected:
    void Update(float) override {
        _journal.push_back(_name);
        // Takes the action out before calling it, so it runs in one Update and not again in later
        // frames, unless a test sets a new one.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate(float) override { _journal.push_back(_name + ".late"); }

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

// A component with no frame work of its own.
class Idle : public Component {};

// Frames walk only the components with frame work, but must keep the order in which components
// were attached, whatever is enabled or disabled on the way, also from inside an Update.
TEST(FramePhasesTest, KeepAttachOrderWhileComponentsAreEnabledAndDisabled) {
    // Stands alone instead of using the fixture below, so no hooks or view probes add lines to the
    // journal.
    EngineTest t;
    t.engine.Scenes().Register("S", 0, [](Scene&) {});
    t.engine.Scenes().LoadScene("S");
    t.Frames(1);
    Scene& scene = t.Active();
    std::vector<PhaseRecorder*> r;
    std::vector<GameObject*> objects;
    for (const char* name : {"A", "B", "C", "D"}) {
        GameObject& object = scene.CreateObject(name);
        // Sits before each recorder in attach order, so the walk has to skip components without
        // frame work and still keep the recorders in order.
        object.AddComponent<Idle>();
        r.push_back(&object.AddComponent<PhaseRecorder>(name, t.journal));
        objects.push_back(&object);
    }
    // Runs one frame on an emptied journal and returns a copy, so a result holds the lines of that
    // frame alone.
    auto frame = [&] {
        t.journal.clear();
        t.Frames(1);
        return t.journal;
    };
    using Lines = std::vector<std::string>;
    frame();  // starts
    EXPECT_EQ(frame(), (Lines{"A", "B", "C", "D", "A.late", "B.late", "C.late", "D.late"}));

    // Re-enabled, A goes back to its place, not to the end.
    objects[0]->SetActive(false);
    EXPECT_EQ(frame(), (Lines{"B", "C", "D", "B.late", "C.late", "D.late"}));
    objects[0]->SetActive(true);
    EXPECT_EQ(frame(), (Lines{"A", "B", "C", "D", "A.late", "B.late", "C.late", "D.late"}));

    // From inside B's Update: disabling C (later) skips it now; disabling A (done already) keeps
    // the walk on D.
    r[1]->onUpdate = [&] {
        objects[2]->SetActive(false);
        objects[0]->SetActive(false);
    };
    // A had already updated when it was switched off, so it loses just its late line; C loses
    // both.
    EXPECT_EQ(frame(), (Lines{"A", "B", "D", "B.late", "D.late"}));

    // From inside B's Update: enabling C (later) runs it in this frame, enabling A (earlier)
    // from the next frame on.
    r[1]->onUpdate = [&] {
        objects[0]->SetActive(true);
        objects[2]->SetActive(true);
    };
    // A missed its Update, whose turn had passed, but is enabled in time for LateUpdate, so A.late
    // appears without an A line.
    EXPECT_EQ(frame(), (Lines{"B", "C", "D", "A.late", "B.late", "C.late", "D.late"}));
    EXPECT_EQ(frame(), (Lines{"A", "B", "C", "D", "A.late", "B.late", "C.late", "D.late"}));

    // An object destroyed from an Update goes at the end of the frame; the others keep running.
    r[0]->onUpdate = [&] { objects[1]->Destroy(); };
    // B is marked destroyed by A, which comes before it, and still gets both its Update and its
    // LateUpdate in this frame.
    EXPECT_EQ(frame(), (Lines{"A", "B", "C", "D", "A.late", "B.late", "C.late", "D.late"}));
    EXPECT_EQ(frame(), (Lines{"A", "C", "D", "A.late", "C.late", "D.late"}));
}

TEST_F(SceneManagerTest, LoadCompletesInTheNextFrameInTheDocumentedOrder) {
    engine.Scenes().LoadScene("Game");
    // The request alone changes nothing: the scene active before, which has an empty name, stays
    // until the next frame.
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "");
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Game");
    EXPECT_EQ(engine.Scenes().ActiveScene().BuildIndex(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"Built Game", "GameView.Awake", "GameView.OnEnable", "Loaded Game",
                                                 "GameView.Start", "GameView.Update"}));
    EXPECT_TRUE(hooks.awakeWhenBuilt);

    journal.clear();
    engine.Scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "WorldMap");
    // The old scene is gone, including its OnDestroy, before the new one is built, so the two
    // never exist side by side. Start and the first Update fall into the same frame as the load.
    EXPECT_EQ(journal, (std::vector<std::string>{"GameView.OnDisable", "GameView.OnDestroy", "Unloaded Game",
                                                 "Built WorldMap", "WorldMapView.Awake", "WorldMapView.OnEnable",
                                                 "Loaded WorldMap", "WorldMapView.Start", "WorldMapView.Update"}));
}

TEST_F(SceneManagerTest, OnlyOneSceneIsLoadedAndTheLastRequestWins) {
    engine.Scenes().LoadScene("Game");
    // Replaces the pending request, so Game is not even built: the journal has no Built Game line.
    engine.Scenes().LoadScene("Raid");
    Frames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Raid");
    EXPECT_EQ(engine.Scenes().ActiveScene().Find("Root") != nullptr, true);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Built Game"), 0);
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 1u);
}

TEST_F(SceneManagerTest, UnloadDestroysObjectsAndEndsTheirRoutines) {
    engine.Scenes().Register("Busy", 7, [](Scene& scene) { scene.CreateObject("T").AddComponent<Ticker>(); });
    engine.Scenes().LoadScene("Busy");
    // The first frame loads the scene and starts the Ticker, which starts its routine; the others
    // let it run.
    Frames(3);
    Ticker* ticker = engine.Scenes().ActiveScene().FindComponent<Ticker>();
    ASSERT_NE(ticker, nullptr);
    // Handle and reference are taken now because the ticker pointer dangles once the scene is
    // unloaded; both can still be asked afterwards.
    RoutineHandle handle = ticker->handle;
    EXPECT_TRUE(handle.IsRunning());
    ObjectRef ref(ticker->GetGameObject());
    engine.Scenes().LoadScene("Game");
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(SceneManagerTest, ObjectsKeptAcrossLoadsSurvive) {
    GameObject& context = Active().CreateObject("AppContext");
    context.AddComponent<Probe>("Context", journal);
    // Moves the object out of the active scene into the persistent one, where it is found after
    // both loads, at the same address.
    engine.Scenes().KeepAcrossLoads(context);
    engine.Scenes().LoadScene("Game");
    Frames(1);
    engine.Scenes().LoadScene("Raid");
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Context.OnDestroy"), 0);
    EXPECT_EQ(engine.Scenes().PersistentScene().Find("AppContext"), &context);
    // The component went on updating through both frames, each of which also carried out a load.
    EXPECT_GE(static_cast<Probe*>(context.GetComponent<Probe>())->updates, 2);
}

TEST_F(SceneManagerTest, KeepingAChildObjectIsRefused) {
    LogCapture capture;
    GameObject& parent = Active().CreateObject("Parent");
    GameObject& child = Active().CreateObject("Child", &parent);
    engine.Scenes().KeepAcrossLoads(child);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "KeepAcrossLoads: Child is not a top-level object"), 1);
    // After the refusal the child is still in the active scene and has not been moved.
    EXPECT_EQ(&child.GetScene(), &Active());
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndShownAsPlaceholder) {
    LogCapture capture;
    EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Scene not found: Nowhere"), 1);
    Frames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Nowhere");
    EXPECT_EQ(journal.back(), "Loaded Nowhere");
    Image* image = engine.Scenes().ActiveScene().FindComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(), engine.Sprites().Placeholder());

    EXPECT_FALSE(engine.Scenes().LoadScene(42));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Scene not found: build index 42"), 1);
    Frames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "#42");
}

}  // namespace
}  // namespace Vorn::Platform::Engine
