#include "platform/engine/ui/Slider.h"

#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vorn::Platform::Engine {

Slider::Slider(float minValue, float maxValue, float value) : _min(minValue), _max(maxValue), _value(value) {
    if (_min > _max) std::swap(_min, _max);
    _value = Clamp(value);
}

float Slider::Clamp(float value) const {
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetMinMax(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    _min = minValue;
    _max = maxValue;
    SetValue(_value);
    UpdateFill();
}

void Slider::SetValue(float value) {
    float clamped = Clamp(value);
    if (clamped == _value) {
        UpdateFill();
        return;
    }
    _value = clamped;
    UpdateFill();
    _valueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    SetValue(_value);
}

void Slider::SetFill(GameObject* fill) {
    _fill = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    GameObject* fill = _fill.Get();
    if (!fill) return;
    RectTransform& rect = fill->Transform();
    rect.SetAnchorMax({NormalizedValue(), rect.AnchorMax().y});
}

}  // namespace Vorn::Platform::Engine
