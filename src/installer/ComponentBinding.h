#pragma once

#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"

namespace Vorn::Installer {

// Binds T as a component on an engine object: the container adds it to `object` while it builds
// (eagerly), hands it out like any instance and gives it its roles (Initialize, Tick, Dispose),
// but the object owns it. The container itself knows nothing of the engine: this is the adapter.
template <typename T, typename... Keys>
Platform::DI::BindingBuilder<T> BindComponent(Platform::DI::Container& container,
                                              Platform::Engine::GameObject& object) {
    return container.BindExternal<T, Keys...>(
        [&object](Platform::DI::Container&) -> T& { return object.AddComponent<T>(); });
}

}  // namespace Vorn::Installer
