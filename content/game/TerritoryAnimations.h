#pragma once

#include <memory>

namespace Vorn::Platform::Engine {
class AnimatorController;
}

namespace Vorn::Content {

// The territory's animators, as the editor would hold them.
class TerritoryAnimations {
public:
    TerritoryAnimations() = delete;

    // The characters' object: "Hidden", "Appear" (drops in from above and settles) and
    // "Disappear" (rises away), entered by the triggers "Appear" and "Disappear".
    static std::shared_ptr<const Platform::Engine::AnimatorController> Characters();
    // The background: "Up" at rest, "GoDown" and "GoUp" (a short parallax slide).
    static std::shared_ptr<const Platform::Engine::AnimatorController> Background();
    // One character: "Idle" and "Pop" (a quick bounce with a sparkle), by the trigger "Pop".
    static std::shared_ptr<const Platform::Engine::AnimatorController> CharacterPop();
    // A map location's unlock: "Locked", then "Unlock" (the lock swells and vanishes, the
    // picture gets its colours), by the trigger "Unlock".
    static std::shared_ptr<const Platform::Engine::AnimatorController> LocationUnlock();
    // The coin burst of a shot: "Idle", then "Burst" (coins fly out and fade), by "Burst".
    static std::shared_ptr<const Platform::Engine::AnimatorController> CoinBurst();

    static constexpr float AppearSeconds = 0.45f;
    static constexpr float DisappearSeconds = 0.35f;
};

}  // namespace Vorn::Content
