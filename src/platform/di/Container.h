#pragma once

#include "platform/di/Roles.h"

#include <any>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vorn::Platform::DI {

class Container;

namespace Detail {

// One single instance of a binding: how to make it, and the instance once made.
struct Provider {
    std::string name;
    std::function<void*(Container&)> create;  // returns the concrete object, owned by the container
    std::vector<std::function<void(Container&, void*)>> afterCreate;
    std::vector<std::any> extraArguments;
    void (*destroy)(void*) = nullptr;  // null for instances the container does not own
    void* instance = nullptr;
    bool eager = false;
    bool creating = false;
    // A const object bound with BindInstance: handed out only as const (Resolve<const T>, a const
    // parameter); asking for it as mutable stops the process naming it.
    bool readOnly = false;
    Container* owner = nullptr;
};

// A key of the container: the provider that answers it, and the cast from the concrete type.
struct Entry {
    Provider* provider;
    void* (*cast)(void*);
};

template <typename From, typename To>
void* UpCast(void* concrete) {
    return static_cast<To*>(static_cast<From*>(concrete));
}

[[noreturn]] void Fail(const std::string& message);

}  // namespace Detail

template <typename T>
class BindingBuilder;

// A dependency-injection container of single instances. The app-wide container has no parent; a
// scene container falls back to its parent for every type it does not bind itself, and an instance
// always resolves its own dependencies in the container that binds it.
//
// Life cycle: install bindings, then Build() creates the eager instances (and every instance with
// a role), then calls Initialize on the initialisables. Tick() ticks the tickables. Destruction
// calls Dispose on the disposables, then destroys the owned instances in reverse creation order.
class Container {
public:
    explicit Container(Container* parent = nullptr) : _parent(parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // `IX` → `X`: requests for Interface get the concrete class.
    template <typename Interface, typename Concrete>
    BindingBuilder<Concrete> Bind();

    // Bound to itself.
    template <typename T>
    BindingBuilder<T> BindSelf();

    // Bound to all its interfaces (named here: C++ cannot list a class's bases).
    template <typename T, typename... Interfaces>
    BindingBuilder<T> BindInterfaces();

    // Bound to all its interfaces and to itself.
    template <typename T, typename... Interfaces>
    BindingBuilder<T> BindInterfacesAndSelf();

    // An existing instance handed out unchanged under Key (its own type when none is named); the
    // container does not own it.
    template <typename Key = void, typename T>
    void BindInstance(T& instance);

    // A binding whose instance something else makes and owns (a component on a scene object: see
    // Installer::BindComponent); created eagerly, never destroyed by the container.
    template <typename T, typename... Keys>
    BindingBuilder<T> BindExternal(std::function<T&(Container&)> make);

    template <typename T>
    T& Resolve();
    template <typename T>
    T* TryResolve();
    // Whether this container or a parent binds T.
    template <typename T>
    bool CanResolve() const;
    // Whether this very container binds T.
    template <typename T>
    bool BindsItself() const {
        return _entries.count(std::type_index(typeid(T))) != 0;
    }

    // Calls an Init method with every parameter resolved by type.
    template <typename T, typename R, typename... Args>
    void Inject(T& target, R (T::*method)(Args...)) {
        (target.*method)(ResolveParameter<Args>()...);
    }

    void Build();
    void Tick();
    bool IsBuilt() const { return _built; }

    Container* Parent() const { return _parent; }

    // Looks an extra argument of type T up in a provider's given arguments.
    template <typename T>
    static T* FindExtraArgument(Detail::Provider& provider);

    template <typename P>
    P& ResolveFor(Detail::Provider& provider);

private:
    template <typename T>
    friend class BindingBuilder;

    template <typename T>
    Detail::Provider& AddProvider();
    template <typename T, typename Key>
    void AddKey(Detail::Provider& provider);
    void* Instantiate(Detail::Provider& provider);
    Detail::Entry* Find(std::type_index key);

    template <typename A>
    decltype(auto) ResolveParameter() {
        if constexpr (std::is_lvalue_reference_v<A>)
            return static_cast<A>(Resolve<std::remove_reference_t<A>>());
        else
            return std::remove_cvref_t<A>(Resolve<const std::remove_cvref_t<A>>());
    }

    template <typename T>
    void RegisterRoles(void* concrete);

    struct Owned {
        void* object;
        void (*destroy)(void*);
    };

    Container* _parent;
    std::vector<std::unique_ptr<Detail::Provider>> _providers;
    std::unordered_map<std::type_index, Detail::Entry> _entries;
    std::vector<Owned> _owned;
    std::vector<IInitializable*> _initializables;
    std::vector<IInitializable*> _lateInitializables;
    std::vector<ITickable*> _tickables;
    std::vector<IDisposable*> _disposables;
    bool _built = false;
};

// Configures one binding: creation mark, constructor parameters, extra arguments, callbacks.
template <typename T>
class BindingBuilder {
public:
    BindingBuilder(Container& container, Detail::Provider& provider) : _container(container), _provider(provider) {}

    // Created while the container is built instead of at the first request.
    BindingBuilder& Eager() {
        _provider.eager = true;
        return *this;
    }
    BindingBuilder& Lazy() { return *this; }

    // The constructor parameters in order; each is an extra argument of that type when one was
    // given, and otherwise resolved from the container.
    template <typename... Params>
    BindingBuilder& Receives() {
        static_assert(std::is_constructible_v<T, Params&...>, "the class has no constructor taking these parameters");
        _provider.create = [provider = &_provider](Container& c) -> void* {
            auto object = std::make_unique<T>(c.template ResolveFor<Params>(*provider)...);
            return object.release();
        };
        return *this;
    }

    // Values the container cannot resolve by type (a data asset, an enum value). A reference is
    // given with std::ref / std::cref and must outlive the container; a std::cref one fills only a
    // parameter named const in Receives (`Receives<const Tables::FakeTargets>`).
    template <typename... Args>
    BindingBuilder& WithArguments(Args&&... args) {
        (_provider.extraArguments.emplace_back(std::forward<Args>(args)), ...);
        return *this;
    }

    // Runs right after the instance was created, with the new instance.
    BindingBuilder& OnInstantiated(std::function<void(T&)> callback) {
        _provider.afterCreate.push_back(
            [callback = std::move(callback)](Container&, void* object) { callback(*static_cast<T*>(object)); });
        return *this;
    }

    // Calls an Init method on the new instance with its parameters resolved.
    template <typename R, typename... Args>
    BindingBuilder& InitBy(R (T::*method)(Args...)) {
        _provider.afterCreate.push_back(
            [method](Container& c, void* object) { c.Inject(*static_cast<T*>(object), method); });
        return *this;
    }

private:
    Container& _container;
    Detail::Provider& _provider;
};

// ---- implementation of the templates ----

template <typename T>
Detail::Provider& Container::AddProvider() {
    auto provider = std::make_unique<Detail::Provider>();
    provider->name = typeid(T).name();
    provider->owner = this;
    provider->destroy = [](void* object) { std::unique_ptr<T> owned(static_cast<T*>(object)); };
    if constexpr (std::is_default_constructible_v<T>) {
        provider->create = [](Container&) -> void* { return std::make_unique<T>().release(); };
    }
    provider->afterCreate.push_back([](Container& c, void* object) { c.RegisterRoles<T>(object); });
    if constexpr (std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> ||
                  std::is_base_of_v<IDisposable, T>) {
        provider->eager = true;  // the container collects every instance that has a role
    }
    _providers.push_back(std::move(provider));
    return *_providers.back();
}

template <typename T, typename Key>
void Container::AddKey(Detail::Provider& provider) {
    static_assert(std::is_base_of_v<Key, T> || std::is_same_v<Key, T>, "the class does not implement the key");
    auto [it, inserted] = _entries.insert_or_assign(std::type_index(typeid(Key)),
                                                    Detail::Entry{&provider, &Detail::UpCast<T, Key>});
    (void)it;
    (void)inserted;
}

template <typename T>
void Container::RegisterRoles(void* concrete) {
    T* object = static_cast<T*>(concrete);
    if constexpr (std::is_base_of_v<IInitializable, T>) {
        _initializables.push_back(object);
        if (_built) _lateInitializables.push_back(object);
    }
    if constexpr (std::is_base_of_v<ITickable, T>) _tickables.push_back(object);
    if constexpr (std::is_base_of_v<IDisposable, T>) _disposables.push_back(object);
    (void)object;
}

template <typename Interface, typename Concrete>
BindingBuilder<Concrete> Container::Bind() {
    auto& provider = AddProvider<Concrete>();
    AddKey<Concrete, Interface>(provider);
    return BindingBuilder<Concrete>(*this, provider);
}

template <typename T>
BindingBuilder<T> Container::BindSelf() {
    auto& provider = AddProvider<T>();
    AddKey<T, T>(provider);
    return BindingBuilder<T>(*this, provider);
}

template <typename T, typename... Interfaces>
BindingBuilder<T> Container::BindInterfaces() {
    auto& provider = AddProvider<T>();
    (AddKey<T, Interfaces>(provider), ...);
    return BindingBuilder<T>(*this, provider);
}

template <typename T, typename... Interfaces>
BindingBuilder<T> Container::BindInterfacesAndSelf() {
    auto& provider = AddProvider<T>();
    AddKey<T, T>(provider);
    (AddKey<T, Interfaces>(provider), ...);
    return BindingBuilder<T>(*this, provider);
}

template <typename RequestedKey, typename T>
void Container::BindInstance(T& instance) {
    using Key = std::conditional_t<std::is_void_v<RequestedKey>, std::remove_const_t<T>, RequestedKey>;
    auto provider = std::make_unique<Detail::Provider>();
    provider->name = typeid(T).name();
    provider->owner = this;
    // Kept as the container's untyped pointer; readOnly keeps it from being handed out mutable.
    provider->instance = const_cast<std::remove_const_t<T>*>(&instance);
    provider->readOnly = std::is_const_v<T>;
    _entries.insert_or_assign(std::type_index(typeid(Key)),
                              Detail::Entry{provider.get(), &Detail::UpCast<std::remove_const_t<T>, Key>});
    _providers.push_back(std::move(provider));
}

template <typename T, typename... Keys>
BindingBuilder<T> Container::BindExternal(std::function<T&(Container&)> make) {
    auto provider = std::make_unique<Detail::Provider>();
    provider->name = typeid(T).name();
    provider->owner = this;
    provider->create = [make = std::move(make)](Container& c) -> void* { return &make(c); };
    provider->afterCreate.push_back([](Container& c, void* object) { c.RegisterRoles<T>(object); });
    provider->eager = true;
    auto& ref = *provider;
    _providers.push_back(std::move(provider));
    AddKey<T, T>(ref);
    (AddKey<T, Keys>(ref), ...);
    return BindingBuilder<T>(*this, ref);
}

template <typename T>
T* Container::TryResolve() {
    for (Container* c = this; c; c = c->_parent) {
        if (auto* entry = c->Find(std::type_index(typeid(T)))) {
            if constexpr (!std::is_const_v<T>)
                if (entry->provider->readOnly)
                    Detail::Fail(entry->provider->name + " is bound read-only: ask for it as const");
            void* concrete = c->Instantiate(*entry->provider);
            return concrete ? static_cast<T*>(entry->cast(concrete)) : nullptr;
        }
    }
    return nullptr;
}

template <typename T>
T& Container::Resolve() {
    T* object = TryResolve<T>();
    if (!object) Detail::Fail(std::string("no binding for ") + typeid(T).name());
    return *object;
}

template <typename T>
bool Container::CanResolve() const {
    for (const Container* c = this; c; c = c->_parent)
        if (c->_entries.count(std::type_index(typeid(T)))) return true;
    return false;
}

template <typename T>
T* Container::FindExtraArgument(Detail::Provider& provider) {
    using Value = std::remove_const_t<T>;
    for (auto& argument : provider.extraArguments) {
        if (auto* value = std::any_cast<Value>(&argument)) return value;
        if (auto* ref = std::any_cast<std::reference_wrapper<Value>>(&argument)) return &ref->get();
        if (auto* cref = std::any_cast<std::reference_wrapper<const Value>>(&argument)) {
            if constexpr (std::is_const_v<T>)
                return &cref->get();
            else
                Detail::Fail(provider.name + " asks for a read-only argument as mutable: name it `const " +
                             typeid(T).name() + "` in Receives");
        }
    }
    return nullptr;
}

template <typename P>
P& Container::ResolveFor(Detail::Provider& provider) {
    if (auto* extra = FindExtraArgument<P>(provider)) return *extra;
    return Resolve<P>();
}

}  // namespace Vorn::Platform::DI
