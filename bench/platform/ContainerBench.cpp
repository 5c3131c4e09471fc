#include "platform/di/Container.h"

#include <benchmark/benchmark.h>

namespace {

class IService {
public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
class Service : public IService {
public:
    int Value() const override { return 1; }
};
struct Other1 {};
struct Other2 {};
struct Other3 {};

// One resolve of an already created single instance, among a few other bindings, from a scene
// container that falls back to the app-wide one.
void BM_ResolveFromSceneContainer(benchmark::State& state) {
    Vorn::Platform::DI::Container app;
    app.Bind<IService, Service>();
    app.BindSelf<Other1>();
    app.BindSelf<Other2>();
    app.Build();
    Vorn::Platform::DI::Container scene(&app);
    scene.BindSelf<Other3>();
    scene.Build();
    scene.Resolve<IService>();
    for (auto _ : state) benchmark::DoNotOptimize(&scene.Resolve<IService>());
}
BENCHMARK(BM_ResolveFromSceneContainer);

void BM_ResolveFromOwnContainer(benchmark::State& state) {
    Vorn::Platform::DI::Container app;
    app.Bind<IService, Service>();
    app.BindSelf<Other1>();
    app.Build();
    app.Resolve<IService>();
    for (auto _ : state) benchmark::DoNotOptimize(&app.Resolve<IService>());
}
BENCHMARK(BM_ResolveFromOwnContainer);

}  // namespace
