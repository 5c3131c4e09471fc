/*
 * Checks that the installer finds the TerritoryView on its game object and binds that very
 * component, and that an object lacking one leads to an error line and no binding. Each test makes
 * an object in the active scene of a headless engine and runs the installer on a container.
 */
#include "installer/SlotMachineMonoInstaller.h"

#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/log/Log.h"
#include "view/territory/TerritoryView.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

class SlotMachineMonoInstallerTest : public ::testing::Test {
protected:
    Platform::Engine::GameObject& Object(const char* name) { return engine.Scenes().ActiveScene().CreateObject(name); }

    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend;
    // Keeps a reference to the backend, so the backend is declared first and destroyed last.
    Platform::Engine::Engine engine{backend};
    Platform::DI::Container scene;
};

TEST_F(SlotMachineMonoInstallerTest, BindsTheTerritoryViewOfItsObject) {
    auto& object = Object("Territory");
    auto& view = object.AddComponent<View::Territory::TerritoryView>();
    Installer::SlotMachineMonoInstaller(object).InstallBindings(scene);
    scene.Build();
    EXPECT_EQ(&scene.Resolve<View::Territory::TerritoryView>(), &view);
}

TEST_F(SlotMachineMonoInstallerTest, AnObjectWithoutTheViewIsLoggedAndBindsNothing) {
    Installer::SlotMachineMonoInstaller(Object("Empty")).InstallBindings(scene);
    EXPECT_FALSE(scene.CanResolve<View::Territory::TerritoryView>());
    // Exactly one error, naming the object.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "SlotMachineMonoInstaller: Empty has no TerritoryView"), 1);
}

}  // namespace
