/*
 * Moves a displayed number toward its target a little each frame, writing the text only when the
 * number changes.
 */
#include "game/CountingText.h"

#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Content {

void CountingText::CountTo(int64_t amount, float seconds) {
    // The very first amount is shown at once, since there is no earlier one on display to count
    // from.
    if (!_written || seconds <= 0.0f) {
        Show(amount);
        return;
    }
    _from = _shown;
    _target = amount;
    _elapsed = 0.0f;
    _duration = seconds;
}

void CountingText::Show(int64_t amount) {
    _from = _target = amount;
    _duration = 0.0f;
    Write(amount);
}

void CountingText::Update(float frameTime) {
    if (_shown == _target) return;
    _elapsed += frameTime;
    const float t = _duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    // Eases out: fast at first, settling on the amount.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    // Counting from 100 to 200, half the duration gives an eased value of 0.75, a step of 75 and
    // 175 on display.
    const auto step = static_cast<int64_t>(std::llround(static_cast<double>(_target - _from) * eased));
    Write(t >= 1.0f ? _target : _from + step);
}

void CountingText::Write(int64_t amount) {
    if (_written && amount == _shown) return;
    _shown = amount;
    _written = true;
    _text.SetText(_format(amount));
}

}  // namespace Vorn::Content
