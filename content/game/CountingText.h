#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Vorn::Platform::Engine {
class Text;
}

namespace Vorn::Content {

// A counter that runs up (or down) to its new amount instead of jumping: the coins a win brings
// are counted into the coin counter.
class CountingText final : public Platform::Engine::Component {
public:
    using Format = std::function<std::string(int64_t)>;

    CountingText(Platform::Engine::Text& text, Format format) : _text(text), _format(std::move(format)) {}

    // Counts from what is shown now to `amount` over `seconds` (at once for 0).
    void CountTo(int64_t amount, float seconds);
    void Show(int64_t amount);
    int64_t Shown() const { return _shown; }
    int64_t Target() const { return _target; }
    bool IsCounting() const { return _shown != _target; }

protected:
    void Update(float frameTime) override;

private:
    void Write(int64_t amount);

    Platform::Engine::Text& _text;
    Format _format;
    int64_t _from = 0;
    int64_t _target = 0;
    int64_t _shown = 0;
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    bool _written = false;
};

}  // namespace Vorn::Content
