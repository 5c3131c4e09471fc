/*
 * Builds animator controllers in code: named states with a length, triggers that enter them, and
 * pose functions that turn progress t, treated as running from 0 to 1, into position, scale,
 * colour and visibility. Poses write absolute values instead of adding to the last frame, so the
 * result doesn't depend on the frame rate. Child objects are looked up by name and skipped when
 * absent, so a renamed child silently loses its part of the animation.
 */
#include "game/TerritoryAnimations.h"

#include "platform/engine/routine/AnimatorController.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"

#include <cmath>

namespace Vorn::Content {

using Platform::Engine::AnimatorController;
using Platform::Engine::GameObject;

namespace {

// How far the characters travel while they appear or disappear, in pixels.
constexpr float CharactersTravel = 220.0f;
// How far the background slides.
constexpr float BackgroundTravel = 40.0f;

// Fast at first and slow at the end: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

void SetScale(GameObject& object, float s) { object.Transform().SetLocalScale({s, s, 1.0f}); }

// `up` is a share of CharactersTravel: 1 is 220 pixels above the resting place, 0 is at rest. Both
// coordinates are overwritten, so the object has to rest at anchored position zero.
void PlaceCharacters(GameObject& characters, float up, float scale) {
    characters.Transform().SetAnchoredPosition({0.0f, up * CharactersTravel});
    SetScale(characters, scale);
}

}  // namespace

// Disappear ends at the pose where Appear starts (220 pixels up, scale 0.8), and Appear ends where
// Disappear starts (at rest, scale 1), so alternating finished states don't jump. Halfway through
// Appear the object is 55 pixels up at scale 0.95.
std::shared_ptr<const AnimatorController> TerritoryAnimations::Characters() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Hidden", 0.0f)
        .AddState("Appear", AppearSeconds)
        .AddState("Disappear", DisappearSeconds)
        .AddTransition("*", "Appear", "Appear")
        .AddTransition("*", "Disappear", "Disappear")
        .SetPose("Appear", [](GameObject& o, float t) { PlaceCharacters(o, 1.0f - EaseOut(t), 0.8f + 0.2f * EaseOut(t)); })
        .SetPose("Disappear", [](GameObject& o, float t) { PlaceCharacters(o, t * t, 1.0f - 0.2f * t); });
    return c;
}

std::shared_ptr<const AnimatorController> TerritoryAnimations::Background() {
    auto c = std::make_shared<AnimatorController>();
    // `down` is 0 at rest and 1 at 40 pixels below. That travel has to stay under the background's
    // 60 pixel overscan in the territory's content, or the slide would uncover the top of the
    // screen.
    auto slide = [](GameObject& o, float down) { o.Transform().SetAnchoredPosition({0.0f, -down * BackgroundTravel}); };
    c->AddState("Up", 0.0f)
        .AddState("GoDown", AppearSeconds)
        .AddState("GoUp", DisappearSeconds)
        .AddTransition("*", "GoDown", "GoDown")
        .AddTransition("*", "GoUp", "GoUp")
        .SetPose("GoDown", [slide](GameObject& o, float t) { slide(o, EaseOut(t)); })
        .SetPose("GoUp", [slide](GameObject& o, float t) { slide(o, 1.0f - EaseOut(t)); });
    return c;
}

// Pop starts and ends at scale 1; at its half the scale is 1 + 0.25 * 1 * 0.8 = 1.2. It then exits
// to Idle, so the trigger can be fired again for another bounce.
std::shared_ptr<const AnimatorController> TerritoryAnimations::CharacterPop() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 0.0f)
        .AddState("Pop", 0.5f)
        .AddTransition("*", "Pop", "Pop")
        .AddExit("Pop", "Idle")
        .SetPose("Idle", [](GameObject& o, float) {
            // Idle sets the resting look itself, whatever the last Pop frame left behind.
            SetScale(o, 1.0f);
            if (GameObject* sparkle = o.FindChild("Sparkle")) sparkle->SetActive(false);
        })
        .SetPose("Pop", [](GameObject& o, float t) {
            // Up to 1.25 and back, with a small overshoot below 1 on the way.
            SetScale(o, 1.0f + 0.25f * std::sin(t * 3.14159265f) * (1.0f - 0.4f * t));
            if (GameObject* sparkle = o.FindChild("Sparkle")) {
                sparkle->SetActive(t < 0.95f);
                float s = 0.6f + 0.8f * t;
                sparkle->Transform().SetLocalScale({s, s, 1.0f});
                sparkle->Transform().SetLocalRotation({0.0f, 0.0f, 180.0f * t});
            }
        });
    return c;
}

// There is no exit from Unlock, so the opened look stays. The lock outlasts the picture swap by a
// tenth of the state, vanishing at 0.6 with its scale near 1.72.
std::shared_ptr<const AnimatorController> TerritoryAnimations::LocationUnlock() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Locked", 0.0f)
        .AddState("Unlock", 1.2f)
        .AddTransition("*", "Unlock", "Unlock")
        .SetPose("Unlock", [](GameObject& o, float t) {
            if (GameObject* lock = o.FindChild("Lock")) {
                lock->SetActive(t < 0.6f);
                float s = 1.0f + 1.2f * t;
                lock->Transform().SetLocalScale({s, s, 1.0f});
            }
            // This test and the one for "Image" split at the same 0.5, so one of the two pictures
            // shows at any moment, without a gap or an overlap.
            if (GameObject* bw = o.FindChild("ImageBW")) bw->SetActive(t < 0.5f);
            if (GameObject* colour = o.FindChild("Image")) {
                colour->SetActive(t >= 0.5f);
                // The second half is stretched to a full half-wave: at t = 0.75 the scale peaks at
                // 1.15, and it is back at 1 when the state ends.
                float s = t < 0.5f ? 1.0f : 1.0f + 0.15f * std::sin((t - 0.5f) * 2.0f * 3.14159265f);
                colour->Transform().SetLocalScale({s, s, 1.0f});
            }
        });
    return c;
}

// Every child of the object counts as a coin, so anything else placed under it would be hidden and
// flung too.
std::shared_ptr<const AnimatorController> TerritoryAnimations::CoinBurst() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 0.0f)
        .AddState("Burst", 0.7f)
        .AddTransition("*", "Burst", "Burst")
        .AddExit("Burst", "Idle")
        .SetPose("Idle", [](GameObject& o, float) {
            for (size_t i = 0; i < o.ChildCount(); ++i) o.Child(i).SetActive(false);
        })
        .SetPose("Burst", [](GameObject& o, float t) {
            const size_t count = o.ChildCount();
            for (size_t i = 0; i < count; ++i) {
                GameObject& coin = o.Child(i);
                coin.SetActive(t < 0.98f);
                // Spreads the coins evenly over the circle whatever their number; with eight, they
                // lie 45 degrees apart.
                float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
                float r = 110.0f * EaseOut(t);
                // The last term adds an arc to the straight flight: 15 pixels of lift at the half,
                // none at either end.
                coin.Transform().SetAnchoredPosition({r * std::cos(angle), r * std::sin(angle) + 60.0f * t * (1.0f - t)});
                if (auto* image = coin.GetComponent<Platform::Engine::Image>())
                    image->SetColor({1.0f, 1.0f, 1.0f, 1.0f - t * t});
            }
        });
    return c;
}

}  // namespace Vorn::Content
