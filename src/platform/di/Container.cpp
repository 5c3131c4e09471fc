#include "platform/di/Container.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace Vorn::Platform::DI {

namespace Detail {

void Fail(const std::string& message) {
    Log::Error("Container: {0}", message);
    // Also straight to stderr: the process ends here, whatever sinks are listening.
    std::fprintf(stderr, "Container: %s\n", message.c_str());
    std::abort();
}

}  // namespace Detail

Container::~Container() {
    for (auto* disposable : _disposables) disposable->Dispose();
    _disposables.clear();
    _tickables.clear();
    _initializables.clear();
    // Later instances may hold references to earlier ones: destroy in reverse creation order.
    for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) it->destroy(it->object);
    _owned.clear();
}

Detail::Entry* Container::Find(std::type_index key) {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

void* Container::Instantiate(Detail::Provider& provider) {
    if (provider.instance) return provider.instance;
    if (provider.creating) Detail::Fail("circular dependency while creating " + provider.name);
    if (!provider.create) Detail::Fail("no constructor parameters given for " + provider.name);
    Container& owner = *provider.owner;
    provider.creating = true;
    void* object = provider.create(owner);
    provider.creating = false;
    provider.instance = object;
    if (provider.destroy) owner._owned.push_back({object, provider.destroy});
    for (auto& callback : provider.afterCreate) callback(owner, object);
    // An initialisable made after Build still gets its Initialize, once.
    if (owner._built) {
        for (auto* initializable : owner._lateInitializables) initializable->Initialize();
        owner._lateInitializables.clear();
    }
    return object;
}

void Container::Build() {
    if (_built) return;
    // Providers may be added while eager instances are created (none do today); index, not iterate.
    for (size_t i = 0; i < _providers.size(); ++i) {
        auto& provider = *_providers[i];
        if (provider.eager && !provider.instance) Instantiate(provider);
    }
    _built = true;
    auto initializables = _initializables;
    for (auto* initializable : initializables) initializable->Initialize();
}

void Container::Tick() {
    for (size_t i = 0; i < _tickables.size(); ++i) _tickables[i]->Tick();
}

}  // namespace Vorn::Platform::DI
