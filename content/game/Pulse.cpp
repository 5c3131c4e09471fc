/*
 * Counts a timer down each frame and turns what is left of it into a half sine wave on the
 * object's scale.
 */
#include "game/Pulse.h"

#include "platform/engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Content {

void Pulse::Play(float seconds, int times) {
    _period = std::max(seconds, 0.01f);
    _remaining = _period * static_cast<float>(std::max(times, 1));
}

void Pulse::Update(float frameTime) {
    if (_remaining <= 0.0f) return;
    // The clamp to zero gives the last frame phase 0 and so a scale of 1; halfway, with strength
    // 0.25, it is 1.25.
    _remaining = std::max(0.0f, _remaining - frameTime);
    const float phase = std::fmod(_remaining, _period) / _period;  // 1 → 0 within each swell
    const float scale = 1.0f + _strength * std::sin(phase * 3.14159265f);
    Transform().SetLocalScale({scale, scale, 1.0f});
}

void Pulse::OnDisable() {
    _remaining = 0.0f;
    Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace Vorn::Content
