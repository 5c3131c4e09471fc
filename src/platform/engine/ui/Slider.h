#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Vorn::Platform::Engine {

// A value bar: a value between a minimum and a maximum. An optional fill object shows it: its
// right anchor follows the normalised value (anchor min x stays), so a fill stretched across the
// bar grows from the left.
class Slider : public Component {
public:
    explicit Slider(float minValue = 0.0f, float maxValue = 1.0f, float value = 0.0f);

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    float Value() const { return _value; }
    // A range given the wrong way round is swapped. The value is clamped into the new range.
    void SetMinMax(float minValue, float maxValue);
    // Clamped into the range (and rounded with WholeNumbers); ValueChanged fires when it changed.
    void SetValue(float value);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float NormalizedValue() const;
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    void SetFill(GameObject* fill);

    Event<float>& ValueChanged() { return _valueChanged; }

protected:
    void Awake() override { UpdateFill(); }

private:
    float Clamp(float value) const;
    void UpdateFill();

    float _min;
    float _max;
    float _value;
    bool _wholeNumbers = false;
    ObjectRef _fill;
    Event<float> _valueChanged;
};

}  // namespace Vorn::Platform::Engine
