#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Content {

// Makes its object swell and settle back once per Play: how a win, a symbol or a banner catches
// the eye.
class Pulse final : public Platform::Engine::Component {
public:
    explicit Pulse(float strength = 0.25f) : _strength(strength) {}

    // One swell over `seconds`; `times` swells in a row.
    void Play(float seconds, int times = 1);
    bool IsPlaying() const { return _remaining > 0.0f; }

protected:
    void Update(float frameTime) override;
    void OnDisable() override;

private:
    float _strength;
    float _period = 0.0f;
    float _remaining = 0.0f;
};

}  // namespace Vorn::Content
