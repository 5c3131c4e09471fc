#include "art/SpriteFactory.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

// Counts every allocation of the benchmark binary, so that a benchmark can report how many its
// loop made. Per thread: a benchmark that measures allocations is single-threaded while it
// measures, and the backend's benchmarks allocate from hundreds of threads at once, which one
// shared counter would make contend for its cache line (and race on it).
namespace {
thread_local size_t g_allocations = 0;
}

size_t Vorn::Bench::AllocationCount() { return g_allocations; }

// malloc(0) may return null, but operator new must give a valid pointer even for size 0, so one
// byte is asked for instead. The count goes up before the attempt, so a failed request is counted
// too.
void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow forms report failure by returning null, so malloc's result is passed on as it is.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
// The replaced operators pair malloc with free; g++ cannot see that they belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Vorn::Platform::Engine;
using Vorn::Content::SpriteFactory;

// A busy object: moves a little every frame and every fixed step, like a reel symbol.
class Wobble : public Component {
public:
    // Endless by design: each pass waits for a fixed step, sets the rotation from the time Update
    // has gathered, then waits for the next frame before it asks for another fixed step.
    Routine Loop() {
        for (;;) {
            co_await WaitForFixedStep{};
            Transform().SetLocalRotation({_t * 10.0f, 0, 0});
            co_await NextFrame{};
        }
    }

protected:
    void Start() override { StartRoutine(Loop()); }
    void Update(float frameTime) override {
        _t += frameTime;
        Vector2 p = Transform().AnchoredPosition();
        // Rises by 0.1 a frame until the gathered time passes one second, then sinks by 0.1 a
        // frame. At 1/60 s a frame that is about 60 frames up, or 6 units.
        Transform().SetAnchoredPosition({p.x, p.y + (_t > 1.0f ? -0.1f : 0.1f)});
    }

private:
    float _t = 0.0f;
};

// Fills the scene with a fixed mix chosen by index, so each run gets the same load. With 300
// objects there are 300 images, 30 texts, 60 wobbling objects, 12 animators and 6 buttons; object
// 0 carries all of them.
void BuildBusyScene(Scene& scene, SpriteRegistry& sprites, int objects) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true).AddState("Pulse", 0.5f).AddTransition("Idle", "Go", "Pulse").AddExit("Pulse", "Idle");
    const char* names[] = {"coin", "bag", "shield", "hammer", "mask", "bolt"};
    GameObject& root = scene.CreateObject("Root");
    root.Transform().Stretch();
    for (int i = 0; i < objects; ++i) {
        GameObject& o = scene.CreateObject("Item", &root);
        // The remainders spread objects over x from -250 to 249 and y from -450 to 449. Object 14
        // gives 518 % 500 - 250 = -232 and 742 - 450 = 292.
        o.Transform().SetAnchoredPosition({static_cast<float>((i * 37) % 500 - 250), static_cast<float>((i * 53) % 900 - 450)});
        o.Transform().SetSizeDelta({48, 48});
        o.AddComponent<Image>(sprites, names[i % 6]);
        if (i % 10 == 0) o.AddComponent<Text>("<color=yellow>$</color>1,234", 20.0f);
        if (i % 5 == 0) o.AddComponent<Wobble>();
        if (i % 25 == 0) o.AddComponent<Animator>(controller);
        if (i % 50 == 0) o.AddComponent<Button>();
    }
}

// Divides the counter's growth over the whole loop by the iterations, so 600 allocations in 300
// frames report 2.
template <typename Body>
void MeasureAllocations(benchmark::State& state, Body&& frame) {
    size_t before = g_allocations;
    for (auto _ : state) frame();
    size_t made = g_allocations - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
    HeadlessBackend backend;
    Engine engine(backend);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);
    MeasureAllocations(state, [&] { engine.RunFrame(1.0 / 60); });
}
BENCHMARK(BM_EmptyFrame);

void BM_SceneFrame(benchmark::State& state) {
    HeadlessBackend backend;
    Engine engine(backend);
    SpriteFactory::RegisterAll(engine.Sprites());
    const int objects = static_cast<int>(state.range(0));
    // The builder captures `engine` and `objects` by reference; both are locals of this function,
    // so they must stay alive while the scene can still be loaded.
    engine.Scenes().Register("Busy", 0, [&](Scene& s) { BuildBusyScene(s, engine.Sprites(), objects); });
    engine.Scenes().LoadScene("Busy");
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);
    MeasureAllocations(state, [&] { engine.RunFrame(1.0 / 60); });
    state.counters["objects"] = objects;
}
BENCHMARK(BM_SceneFrame)->Arg(300);

// Drawing a frame of the same scene with the software painter (a screenshot of it).
void BM_RenderFrame(benchmark::State& state) {
    HeadlessBackend backend(540, 960);
    Engine engine(backend);
    SpriteFactory::RegisterAll(engine.Sprites());
    const int objects = static_cast<int>(state.range(0));
    engine.Scenes().Register("Busy", 0, [&](Scene& s) { BuildBusyScene(s, engine.Sprites(), objects); });
    engine.Scenes().LoadScene("Busy");
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
    engine.RenderFrame();
    // No frame is run inside the loop, so only the drawing is measured.
    MeasureAllocations(state, [&] { benchmark::DoNotOptimize(engine.RenderFrame().Bytes().data()); });
}
BENCHMARK(BM_RenderFrame)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
