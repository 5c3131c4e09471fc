#pragma once

#include "platform/engine/scene/Component.h"
#include "tables/GameResources.h"

#include <cstdint>

namespace Vorn::Controller {
class IResourceHandler;
}

namespace Vorn::View {

// Lets the flows grant, take or set any resource, through the one payout entry point.
class ResourceHandlerView final : public Platform::Engine::Component {
public:
    void Init(Controller::IResourceHandler& resourceHandler);

    void GainResource(Model::GameResources resource, int32_t amount);
    void LooseResource(Model::GameResources resource, int32_t amount);
    void SetResource(Model::GameResources resource, int32_t amount);

private:
    Controller::IResourceHandler* _resourceHandler = nullptr;
};

}  // namespace Vorn::View
