/*
 * Passes each call unchanged to the resource handler stored by Init, so amounts are neither
 * checked nor clamped here. Init has to run before the first call, because the pointer is used
 * directly.
 */
#include "view/ResourceHandlerView.h"

#include "controller/IResourceHandler.h"

namespace Vorn::View {

void ResourceHandlerView::Init(Controller::IResourceHandler& resourceHandler) { _resourceHandler = &resourceHandler; }

void ResourceHandlerView::GainResource(Model::GameResources resource, int32_t amount) {
    _resourceHandler->GainResource(resource, amount);
}

void ResourceHandlerView::LooseResource(Model::GameResources resource, int32_t amount) {
    _resourceHandler->LooseResource(resource, amount);
}

void ResourceHandlerView::SetResource(Model::GameResources resource, int32_t amount) {
    _resourceHandler->SetResource(resource, amount);
}

}  // namespace Vorn::View
