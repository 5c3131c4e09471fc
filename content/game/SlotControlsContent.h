#pragma once

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Installer {
class SceneWiring;
}
namespace Vorn::View::SlotMachine {
class BetView;
class SpinSlider;
class SpinView;
}  // namespace Vorn::View::SlotMachine
namespace Vorn::View::UI {
class SpinButton;
}

namespace Vorn::Content {

// The controls under the slot machine, all under `root` (shown only on the slot machine stage).
struct SlotControls {
    Platform::Engine::GameObject* root = nullptr;
    View::UI::SpinButton* spinButton = nullptr;
    View::SlotMachine::BetView* bet = nullptr;
    Platform::Engine::Button* betButton = nullptr;
    Platform::Engine::Text* betLabel = nullptr;
    Platform::Engine::Text* maxBetLabel = nullptr;
    View::SlotMachine::SpinView* energy = nullptr;
    View::SlotMachine::SpinSlider* energyBar = nullptr;
    Platform::Engine::Text* bonusEnergy = nullptr;
    Platform::Engine::Text* regenTimer = nullptr;
    // Shown over the machine when SPIN is tapped without energy: when the next energy comes.
    Platform::Engine::GameObject* noEnergy = nullptr;
    Platform::Engine::Text* noEnergyText = nullptr;
};

// The spin button (tap to spin, hold for auto-spin), the bet button with the bet and its maximum,
// and the energy bar with the bonus energy and the time to the next free spin, into `place`.
SlotControls BuildSlotControls(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                               Platform::Engine::GameObject& place);

}  // namespace Vorn::Content
