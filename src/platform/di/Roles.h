#pragma once

namespace Vorn::Platform::DI {

// Called once after the container was built and every eager instance created.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Called once per frame for as long as the container lives.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// Called once when the container is torn down, before any instance is destroyed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Vorn::Platform::DI
