#pragma once

#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "platform/ManualClock.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/services/OfflineDeviceServices.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vorn::Testing {

// The whole app-wide composition over an in-memory store and a hand-moved clock. Tests may change
// the loaded assets before Start(); Restart() is a restart of the application on the same store.
class AppFixture : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC, a whole second.
    static constexpr int64_t StartMilliseconds = 1'700'000'000'000;

    AppFixture() {
        // The device's push service stays silent unless a test gives it an answer: most tests
        // look at other requests than the push registration.
        devices.Push.Settings().Answer = Platform::Services::PushPlugin::Outcome::Kind::Silent;
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) ADD_FAILURE() << loaded.ErrorMessage();
        else assets = std::move(*loaded);
    }

    void Start() {
        Installer::PlatformServices services{clock, store};
        services.Devices = &deviceServices;
        context = std::make_unique<Installer::ProjectContext>(services, *assets);
    }
    void Stop() { context.reset(); }
    void Restart() {
        Stop();
        Start();
    }

    template <typename T>
    T& Get() {
        return context->Container().Resolve<T>();
    }

    // One frame of the app-wide tickables after the clock moved on.
    void Frame(double seconds = 1.0 / 60) {
        clock.AdvanceSeconds(seconds);
        context->Tick();
    }

    Platform::LogCapture log;
    Platform::MemoryPreferenceStore store;
    Platform::ManualClock clock{StartMilliseconds};
    // The device services outlive restarts of the context, as the device does.
    Platform::Services::OfflineDeviceServices devices{&store};
    Platform::Services::DeviceServices deviceServices = devices.Services();
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Installer::ProjectContext> context;
};

}  // namespace Vorn::Testing
