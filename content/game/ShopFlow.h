#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Controller {
class IResourceHandler;
}
namespace Vorn::View {
class AdView;
}

namespace Vorn::Content {

// The Game scene's graph of the shop and the ad button: the shop button opens the shop panel and
// its close button shuts it; a finished purchase shows its result there. The ad button shows an
// ad for energy while one is ready, and a completed ad pays the reward: more for the first of the
// day.
class ShopFlow final : public Platform::FlowGraph::Flow {
public:
    static constexpr int32_t FirstAdEnergy = 10;
    static constexpr int32_t AdEnergy = 5;

    struct Parts {
        Required<Platform::Engine::Button> shopButton = nullptr;
        Required<Platform::Engine::GameObject> panel = nullptr;
        Required<Platform::Engine::Button> closeButton = nullptr;
        Required<Platform::Engine::Text> result = nullptr;
        Required<Platform::Engine::Button> adButton = nullptr;
        Required<View::AdView> ad = nullptr;
        Required<Controller::IResourceHandler> resources = nullptr;
    };

    ShopFlow(Platform::FlowGraph::FlowSignalHub& hub, const Parts& parts);

protected:
    void Awake() override;

private:
    void ShowAdButton(bool available);

    Parts _parts;
    std::vector<Platform::Engine::EventSubscription> _clicks;
};

}  // namespace Vorn::Content
