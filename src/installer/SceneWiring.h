#pragma once

#include "platform/di/Container.h"

#include <functional>
#include <utility>
#include <vector>

namespace Vorn::Installer {

// What a scene's content hands to its scene container when the scene is built: the scene's
// installers (with their editor fields already filled) and the Init calls of its components.
// The container is built from the installers, the components receive their dependencies, then
// the eager instances are created and initialised.
class SceneWiring {
public:
    using Install = std::function<void(Platform::DI::Container&)>;

    // Runs over the scene container, in the order added.
    void AddInstaller(Install install) { _installers.push_back(std::move(install)); }

    // An installer object whose InstallBindings(Container&) fills the scene container.
    template <typename Installer>
    void AddInstaller(Installer installer) {
        _installers.push_back(
            [installer = std::move(installer)](Platform::DI::Container& c) mutable { installer.InstallBindings(c); });
    }

    // Calls component.Init with its parameters resolved from the scene container.
    template <typename T, typename R, typename... Args>
    void Inject(T& component, R (T::*init)(Args...)) {
        _injections.push_back([&component, init](Platform::DI::Container& c) { c.Inject(component, init); });
    }

    // Any other work that needs the scene container once its bindings exist.
    void AddInjection(Install injection) { _injections.push_back(std::move(injection)); }

    void InstallInto(Platform::DI::Container& container) const {
        for (const auto& install : _installers) install(container);
    }
    void InjectFrom(Platform::DI::Container& container) const {
        for (const auto& inject : _injections) inject(container);
    }

private:
    std::vector<Install> _installers;
    std::vector<Install> _injections;
};

}  // namespace Vorn::Installer
