#pragma once

namespace Vorn::Platform::Engine {
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Installer {
class SceneWiring;
}
namespace Vorn::View {
class CoinEventsTracker;
class ResourceView;
class ShieldsPanelView;
}  // namespace Vorn::View
namespace Vorn::View::SlotMachine {
class FrenzyView;
class PaylineCombinationEventHandler;
class PaylineRewardView;
class ToastView;
}  // namespace Vorn::View::SlotMachine

namespace Vorn::Content {

class CountingText;
class ToastPanel;

// What the slot machine shows around a spin: the top bar's counters, the frenzy bar, the toasts,
// the announcements and the win text, and the views that link them to the rules.
struct SlotFeedback {
    View::ResourceView* resources = nullptr;
    View::CoinEventsTracker* coinEvents = nullptr;
    CountingText* coins = nullptr;
    Platform::Engine::GameObject* shieldsPanel = nullptr;
    View::ShieldsPanelView* shields = nullptr;
    Platform::Engine::GameObject* frenzyBar = nullptr;
    View::SlotMachine::FrenzyView* frenzy = nullptr;
    Platform::Engine::GameObject* frenzyBanner = nullptr;
    View::SlotMachine::ToastView* toasts = nullptr;
    ToastPanel* toastPanel = nullptr;
    Platform::Engine::GameObject* comboBanner = nullptr;
    Platform::Engine::Text* comboBannerText = nullptr;
    Platform::Engine::Text* winText = nullptr;
    View::SlotMachine::PaylineCombinationEventHandler* combinations = nullptr;
    View::SlotMachine::PaylineRewardView* reward = nullptr;
};

// Into `place` (a stretched object over the whole screen).
SlotFeedback BuildSlotFeedback(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                               Platform::Engine::GameObject& place);

}  // namespace Vorn::Content
