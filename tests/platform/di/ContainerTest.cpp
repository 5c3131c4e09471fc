/*
 * Pins down how the container creates, shares and ends objects. Small classes record their
 * creation, role calls and destruction in one global event list, and the tests compare that list
 * or the addresses of resolved objects. Nested containers stand for an app and its scene, to show
 * which bindings and lifetimes belong to which.
 */
#include "platform/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Vorn::Platform::DI::Container;
using Vorn::Platform::DI::IDisposable;
using Vorn::Platform::DI::IInitializable;
using Vorn::Platform::DI::ITickable;

// Shared by all the tests, so the fixture clears it before each one; some tests clear it again
// midway to look at a single phase.
std::vector<std::string> g_events;

class ILevel {
public:
    virtual ~ILevel() = default;
    virtual int Level() const = 0;
};
class INamed {
public:
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

// Level 3 stands for the app-wide answer, against 9 from TargetLevel, so a resolved level tells
// which binding was used.
class PlayerLevel : public ILevel, public INamed {
public:
    PlayerLevel() { g_events.push_back("PlayerLevel created"); }
    int Level() const override { return 3; }
    std::string Name() const override { return "player"; }
};

class TargetLevel : public ILevel {
public:
    int Level() const override { return 9; }
};

// Bound app-wide; must keep the player's level even when a scene asks for it first.
class CostCalculator {
public:
    explicit CostCalculator(ILevel& level) : level(level) {}
    ILevel& level;
};

// Bound in the scene; must see the scene's level.
class SceneController {
public:
    SceneController(ILevel& level, CostCalculator& costs) : level(level), costs(costs) {}
    ILevel& level;
    CostCalculator& costs;
};

enum class Mode { Attack, Raid };
struct Table {
    int value = 0;
};

// Two parameters of the same type, one enum value and one interface: together they show where each
// argument comes from.
class Configured {
public:
    Configured(const Table& regular, const Table& event, Mode mode, ILevel& level)
        : regular(regular), event(event), mode(mode), level(level) {}
    const Table& regular;
    const Table& event;
    Mode mode;
    ILevel& level;
};

// Writes to its table: it must not be handed one that was given read-only.
class Retuner {
public:
    explicit Retuner(Table& table) : table(table) {}
    Table& table;
};

// Has all three roles and records each phase under its name. Ticks are counted instead of
// recorded, which keeps the event list to creation, start and teardown.
class WithRoles : public IInitializable, public ITickable, public IDisposable {
public:
    // Reads the member through this, because the parameter of the same name has already been moved
    // from.
    explicit WithRoles(std::string name) : name(std::move(name)) { g_events.push_back(this->name + " created"); }
    ~WithRoles() override { g_events.push_back(name + " destroyed"); }
    void Initialize() override { g_events.push_back(name + " initialised"); }
    void Tick() override { ++ticks; }
    void Dispose() override { g_events.push_back(name + " disposed"); }
    std::string name;
    int ticks = 0;
};
struct FirstRoles : WithRoles {
    FirstRoles() : WithRoles("first") {}
};
// Takes FirstRoles only to depend on it, which forces the order of creation.
struct SecondRoles : WithRoles {
    explicit SecondRoles(FirstRoles&) : WithRoles("second") {}
};

// Has no constructor arguments; its pointers stay null until Init is called.
class View {
public:
    void Init(ILevel& level, const Table& table) {
        this->level = &level;
        this->table = &table;
    }
    ILevel* level = nullptr;
    const Table* table = nullptr;
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(ContainerTest, FourBindingFormsGiveOneInstancePerContainer) {
    Container c;
    Table table{7};
    c.Bind<ILevel, PlayerLevel>();
    c.BindSelf<TargetLevel>();
    c.BindInterfacesAndSelf<PlayerLevel, INamed>();
    c.BindInstance(table);
    c.Build();

    EXPECT_EQ(&c.Resolve<ILevel>(), &c.Resolve<ILevel>());
    EXPECT_EQ(c.Resolve<ILevel>().Level(), 3);
    EXPECT_EQ(c.Resolve<TargetLevel>().Level(), 9);
    // "+ own": the class and its interface are the same object.
    EXPECT_EQ(static_cast<INamed*>(&c.Resolve<PlayerLevel>()), &c.Resolve<INamed>());
    EXPECT_EQ(&c.Resolve<Table>(), &table);
    // An unbound type gives null from TryResolve.
    EXPECT_EQ(c.TryResolve<CostCalculator>(), nullptr);
}

TEST_F(ContainerTest, EagerIsCreatedAtBuildLazyAtFirstRequest) {
    Container c;
    c.Bind<ILevel, PlayerLevel>();
    c.Build();
    EXPECT_TRUE(g_events.empty());
    c.Resolve<ILevel>();
    EXPECT_EQ(g_events, std::vector<std::string>{"PlayerLevel created"});

    g_events.clear();
    Container eager;
    eager.Bind<ILevel, PlayerLevel>().Eager();
    eager.Build();
    EXPECT_EQ(g_events, std::vector<std::string>{"PlayerLevel created"});
}

TEST_F(ContainerTest, ExtraArgumentsAreMatchedByTypeAndMayFillSeveralParameters) {
    Container c;
    Table table{42};
    c.Bind<ILevel, PlayerLevel>();
    // The one table fills both const Table parameters and Mode is matched by its type; ILevel is
    // not among the arguments, so it is resolved from the container.
    c.BindSelf<Configured>().Receives<const Table, const Table, Mode, ILevel>().WithArguments(std::cref(table),
                                                                                              Mode::Raid);
    auto& configured = c.Resolve<Configured>();
    EXPECT_EQ(&configured.regular, &table);
    EXPECT_EQ(&configured.event, &table);
    EXPECT_EQ(configured.mode, Mode::Raid);
    EXPECT_EQ(configured.level.Level(), 3);
}

TEST_F(ContainerTest, AReadOnlyArgumentIsNeverHandedToAMutableParameter) {
    Table table{7};
    Container shared;
    shared.BindSelf<Retuner>().Receives<Table>().WithArguments(std::ref(table));
    EXPECT_EQ(&shared.Resolve<Retuner>().table, &table) << "given with std::ref: mutable on purpose";
    // The statement runs in a child process, so the failing container is built inside it and the
    // parent's objects stay as they are.
    EXPECT_DEATH(
        {
            Container c;
            c.BindSelf<Retuner>().Receives<Table>().WithArguments(std::cref(table));
            c.Resolve<Retuner>();
        },
        "asks for a read-only argument as mutable");

    // A const instance alike: handed out as const, never as mutable.
    Container assets;
    // The const type of the argument is what makes this binding read-only; the table itself is not
    // const.
    assets.BindInstance(std::as_const(table));
    EXPECT_EQ(&assets.Resolve<const Table>(), &table);
    EXPECT_EQ(assets.TryResolve<const Table>(), &table);
    EXPECT_DEATH(assets.Resolve<Table>(), "is bound read-only: ask for it as const");
}

TEST_F(ContainerTest, CreationCallbackAndInitMethodRunWithTheNewInstance) {
    Container c;
    Table table{5};
    c.BindInstance(table);
    c.Bind<ILevel, PlayerLevel>();
    int seen = 0;
    c.BindSelf<Table>();  // re-binding the same key replaces the earlier binding
    c.BindInstance(table);
    // The callback reads v.table, so it works only because Init runs before it.
    c.BindSelf<View>().InitBy(&View::Init).OnInstantiated([&](View& v) { seen = v.table->value; });
    auto& view = c.Resolve<View>();
    EXPECT_EQ(view.level, &c.Resolve<ILevel>());
    EXPECT_EQ(seen, 5);
}

TEST_F(ContainerTest, SceneRebindingReachesSceneObjectsButNotAppWideOnes) {
    Container app;
    app.Bind<ILevel, PlayerLevel>();
    app.BindSelf<CostCalculator>().Receives<ILevel>();
    app.Build();

    // Lookups that the scene cannot answer go to the app container.
    Container scene(&app);
    scene.Bind<ILevel, TargetLevel>();
    scene.BindSelf<SceneController>().Receives<ILevel, CostCalculator>();
    scene.Build();

    // The scene object is the first to ask for the app-wide calculator.
    auto& controller = scene.Resolve<SceneController>();
    EXPECT_EQ(controller.level.Level(), 9);
    // The calculator is built by the container that binds it, so its level is 3 although the
    // request came from the scene, where ILevel gives 9.
    EXPECT_EQ(controller.costs.level.Level(), 3);
    EXPECT_EQ(&scene.Resolve<CostCalculator>(), &app.Resolve<CostCalculator>());
    EXPECT_EQ(app.Resolve<ILevel>().Level(), 3);
}

TEST_F(ContainerTest, RolesAreCalledOnceInTheirPhaseAndTeardownIsReversed) {
    {
        Container c;
        // Lazy marks do not matter: an instance with a role is created when the container starts.
        c.BindSelf<SecondRoles>().Receives<FirstRoles>();
        c.BindSelf<FirstRoles>();
        EXPECT_TRUE(g_events.empty());
        c.Build();
        // SecondRoles was bound first, but its constructor needs FirstRoles, so that one is
        // created first. Initialising starts only when both exist.
        EXPECT_EQ(g_events, (std::vector<std::string>{"first created", "second created", "first initialised",
                                                      "second initialised"}));
        c.Build();  // a second build changes nothing
        c.Tick();
        c.Tick();
        EXPECT_EQ(c.Resolve<FirstRoles>().ticks, 2);
        EXPECT_EQ(c.Resolve<SecondRoles>().ticks, 2);
        g_events.clear();
    }
    // Dispose runs in order of creation and on every instance before the first destructor, so an
    // object can still use its dependencies there. Destruction goes backwards: second, which was
    // built from first, ends before it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"first disposed", "second disposed", "second destroyed",
                                                  "first destroyed"}));
}

TEST_F(ContainerTest, SceneContainerEndsWithItsOwnInstancesOnly) {
    Container app;
    app.BindSelf<FirstRoles>();
    app.Build();
    {
        Container scene(&app);
        scene.BindSelf<SecondRoles>().Receives<FirstRoles>();
        scene.Build();
        scene.Tick();
        // Ticking the scene does not tick the parent's instances, though SecondRoles made use of
        // one.
        EXPECT_EQ(app.Resolve<FirstRoles>().ticks, 0);
        g_events.clear();
    }
    // The app container is still alive at this point, so nothing of first may appear in the list.
    EXPECT_EQ(g_events, (std::vector<std::string>{"second disposed", "second destroyed"}));
}

TEST_F(ContainerTest, ExternalInstancesAreHandedOutButNotDestroyed) {
    // View and table are declared outside the block, so they outlive the container that hands them
    // out.
    View view;
    Table table{1};
    {
        Container c;
        c.Bind<ILevel, PlayerLevel>();
        c.BindInstance(table);
        // The function supplies an existing object, and InitBy still fills it from the container's
        // bindings.
        c.BindExternal<View>([&](Container&) -> View& { return view; }).InitBy(&View::Init);
        c.Build();
        EXPECT_EQ(&c.Resolve<View>(), &view);
    }
    // Only the table is checked after the container's end: the level was created by the container
    // and is gone with it.
    EXPECT_EQ(view.table, &table);
}

}  // namespace
