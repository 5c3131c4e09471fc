#pragma once

#include "model/ResourcePayout.h"
#include "tables/GameResources.h"

#include <cstdint>

namespace Vorn::Controller {

// The one entry point for paying out, taking and setting any resource.
class IResourceHandler {
public:
    virtual ~IResourceHandler() = default;
    virtual void GainResource(Model::GameResources resource, int32_t amount) = 0;
    virtual void GainResource(const Model::ResourcePayout& payout) = 0;
    virtual void LooseResource(Model::GameResources resource, int32_t amount) = 0;
    virtual void SetResource(Model::GameResources resource, int32_t amount) = 0;
};

}  // namespace Vorn::Controller
