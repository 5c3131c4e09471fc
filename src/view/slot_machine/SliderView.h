#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/Connection.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::View::SlotMachine {

// The base of the value bars: a bar and a text beside it, refreshed whenever the signal TPayload
// (the one the derived view subscribes OnUpdate to) arrives.
template <typename TPayload>
class SliderView : public Platform::Engine::Component {
public:
    // Editor fields.
    Platform::Engine::Slider* _slider = nullptr;
    Platform::Engine::Text* _text = nullptr;

    void SetMinMax(float minValue, float maxValue) {
        if (_slider) _slider->SetMinMax(minValue, maxValue);
    }

    // The text becomes `alternateText`, or "value/maximum" (37 of 50 shows as 37/50) without one.
    void SetValue(float value, std::optional<std::string_view> alternateText = std::nullopt) {
        if (_slider) _slider->SetValue(value);
        if (!_text) return;
        if (alternateText) _text->SetText(*alternateText);
        else _text->SetText(fmt::format("{}/{}", value, _slider ? _slider->MaxValue() : value));
    }

    void OnUpdate(const TPayload&) { UpdateAmount(); }

protected:
    virtual void UpdateAmount() = 0;

    // The derived view's subscription to TPayload; ends with the view.
    Platform::Signals::Connection _onUpdate;
};

}  // namespace Vorn::View::SlotMachine
