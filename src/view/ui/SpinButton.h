#pragma once

#include "platform/engine/input/IPointerDownHandler.h"
#include "platform/engine/input/IPointerUpHandler.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/routine/Routine.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/SpriteState.h"
#include "platform/signals/Connection.h"

namespace Vorn::Model {
class AutoSpin;
}
namespace Vorn::Platform::Engine {
class Button;
class Image;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::UI {

// The spin button: a tap asks for one spin; holding it for _timeForToggle asks for a spin at that
// moment and switches to auto-spin, which asks for the next spin _autoSpinStartDelay after every
// stop of the reels. Any press during auto-spin ends it on release. The mode is kept in the
// AutoSpin model for the run, so the button of a later Game scene goes on spinning.
//
// Screens that cover the machine pause, resume or end auto-spin. The button only raises
// _pushedButtonSignal; the scene's flow turns that into a spin.
class SpinButton final : public Platform::Engine::Component,
                         public Platform::Engine::IPointerDownHandler,
                         public Platform::Engine::IPointerUpHandler {
public:
    // Editor fields.
    float _autoSpinStartDelay = 0.0f;
    float _timeForToggle = 0.0f;
    Platform::Engine::Image* _image = nullptr;
    Platform::Engine::Button* _button = nullptr;
    const Platform::FlowGraph::SignalDefinition* _pushedButtonSignal = nullptr;
    Platform::Engine::SpritePtr _autoSpinDefaultSprite;

    void Init(Platform::Signals::SignalHub& signalBus, Model::AutoSpin& autoSpin);

    bool AutoSpinEnabled() const { return _autoSpinEnabled; }
    void SetAutoSpinEnabled(bool enabled) { _autoSpinEnabled = enabled; }
    bool IsInAutoSpinMode() const { return _isInAutoSpinMode; }
    bool IsPaused() const { return _isPaused; }
    bool IsButtonPressed() const { return _isButtonPressed; }

    void PauseAutoSpin();
    void ResumeAutoSpin();
    void BlockAutoSpin();

    void OnPointerDown(const Platform::Engine::PointerEventData& data) override;
    void OnPointerUp(const Platform::Engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Engine::Routine HandlePress();
    Platform::Engine::Routine AutoSpinAfterDelay();
    void SetToAutoSpin();
    void SetToDefault();
    void StartAutoSpin();
    void RaisePushed();

    Model::AutoSpin* _autoSpin = nullptr;
    bool _autoSpinEnabled = true;
    bool _isInAutoSpinMode = false;
    bool _isButtonPressed = false;
    bool _isPaused = false;
    float _buttonDownTimespan = 0.0f;
    Platform::Engine::SpriteState _defaultState;
    Platform::Engine::SpriteState _autoSpinState;
    Platform::Engine::SpritePtr _defaultTargetSprite;
    Platform::Signals::Connection _onStoppedSpinning;
};

}  // namespace Vorn::View::UI
