// vorn-web: the game in a browser page. The page's script (web/vorn-page.js) loads libsodium, then
// this module with the page's query as arguments; main builds the game and hands the frame loop
// to the browser's animation frames, one engine frame per callback.
#include "Scenes.h"
#include "common/GameRuntime.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/SystemClock.h"
#include "platform/engine/web/WebBackend.h"
#include "platform/http/web/FetchHttpClient.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueGameStore.h"
#include "platform/store/web/LocalStorage.h"
#include "vorn-web/ConsoleLogSink.h"
#include "vorn-web/PageHooks.h"
#include "vorn-web/PageOptions.h"

#include <emscripten.h>

#include <cmath>
#include <optional>

namespace {

using namespace Vorn;

EM_JS(void, vorn_page_fail, (const char* message), {
    vornPage.fail(UTF8ToString(message));
});

int Fail(const std::string& message) {
    Platform::Log::Error("{0}", message);
    vorn_page_fail(message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The sink lives as long as the page: main's frame stays while the browser runs the loop.
    Apps::Web::ConsoleLogSink consoleSink;
    auto sinkHandle = Platform::Log::AddSink(consoleSink);

    auto options = Apps::Web::PageOptions::Parse({argv + 1, argv + argc});
    if (!options) return Fail("The page's settings: " + options.ErrorMessage());

    auto assets = Installer::GameAssets::Load(Json::AssetLoader("/assets", std::nullopt));
    if (!assets) return Fail("The game's assets: " + assets.ErrorMessage());
    // The backend serves the page: its API is at the page's origin.
    (*assets)->Release.BackendBaseUrl = Platform::Http::Web::FetchHttpClient::PageOrigin() + "/";

    if (!Platform::Web::LocalStorage::Available()) return Fail("This browser keeps no local storage for the page");
    Platform::Web::LocalStorage storage;
    auto store = Platform::KeyValueGameStore::Open(storage);
    if (!store) return Fail("The game's store cannot be opened (see the console)");

    Platform::SystemClock systemClock;
    std::optional<Platform::ManualClock> virtualClock;
    if (options->startTime) virtualClock.emplace(static_cast<int64_t>(std::llround(*options->startTime * 1000.0)));
    Platform::IClock& clock = virtualClock ? static_cast<Platform::IClock&>(*virtualClock) : systemClock;

    Platform::Engine::Web::WebBackendSettings backendSettings;
    if (options->fixedStep) backendSettings.fixedFrameTime = 1.0 / 60.0;
    backendSettings.drawing = options->renderer == "webgl"    ? Platform::Engine::Web::WebDrawing::WebGl
                              : options->renderer == "canvas" ? Platform::Engine::Web::WebDrawing::Canvas
                                                              : Platform::Engine::Web::WebDrawing::Auto;
    auto backend = Platform::Engine::Web::WebBackend::Create(backendSettings);
    if (!backend) return Fail(backend.ErrorMessage());

    Apps::GameRuntime::Options runtimeOptions;
    runtimeOptions.seed.Seed = options->seed;
    runtimeOptions.sealer = &store->Sealer();
    runtimeOptions.guideTutorial = true;
    runtimeOptions.platformSheets = true;
    runtimeOptions.audioDevice = true;
    Apps::GameRuntime runtime(**backend, clock, store->Store(), **assets, &Content::RegisterScenes, runtimeOptions);
    runtime.Start();

    Apps::Web::PageHooks hooks(runtime, **backend, virtualClock ? &*virtualClock : nullptr, options->frames);
    hooks.RunInBrowser();  // does not return: the browser calls the frames from now on
    return 0;
}
