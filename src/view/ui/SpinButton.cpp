/*
 * Turns presses and reel stops into pushes of the spin signal. A press starts HandlePress, which
 * watches _isButtonPressed and _isPaused from frame to frame, while the pointer and pause methods
 * change those flags from outside. In auto-spin each stop of the reels starts AutoSpinAfterDelay,
 * which pushes again. SetToAutoSpin and SetToDefault keep the button's own flag, the model and the
 * sprites in step.
 */
#include "view/ui/SpinButton.h"

#include "model/AutoSpin.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/signals/SignalHub.h"
#include "signals/SlotMachineStoppedSpinning.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View::UI {

using Platform::Engine::Routine;

void SpinButton::Init(Platform::Signals::SignalHub& signalBus, Model::AutoSpin& autoSpin) {
    _autoSpin = &autoSpin;
    _onStoppedSpinning = signalBus.Subscribe<Signals::SlotMachineStoppedSpinning>([this] { StartAutoSpin(); });
}

void SpinButton::Awake() {
    // Remembers the normal look before any mode change replaces it; SetToDefault restores it from
    // here.
    if (_image) _defaultTargetSprite = _image->GetSprite();
    if (_button) _defaultState = _button->GetSpriteState();
    _autoSpinState = Platform::Engine::SpriteState{};
    _autoSpinState.pressed = _autoSpinDefaultSprite;
}

// Takes the mode over from the model, so Init has to come first; otherwise the button starts in
// default mode. A mode carried over starts spinning without waiting for a stop signal.
void SpinButton::Start() {
    if (_autoSpin && _autoSpin->IsInAutoSpinMode()) {
        SetToAutoSpin();
        StartAutoSpin();
    } else {
        SetToDefault();
    }
}

void SpinButton::OnPointerDown(const Platform::Engine::PointerEventData&) {
    _isButtonPressed = true;
    StartRoutine(HandlePress());
}

void SpinButton::OnPointerUp(const Platform::Engine::PointerEventData&) { _isButtonPressed = false; }

Routine SpinButton::HandlePress() {
    _isPaused = false;
    if (_isInAutoSpinMode) {
        // Waits for the release, so the press that ends auto-spin doesn't push a spin as well.
        co_await Platform::Engine::WaitWhile{[this] { return _isButtonPressed; }};
        SetToDefault();
    } else {
        // Ends on release, on a pause or when the hold is long enough. With a _timeForToggle of 1,
        // letting go after 0.3 s pushes once in default mode; holding on for 1 s switches the mode
        // first and then pushes.
        while (!_isPaused && _isButtonPressed && _buttonDownTimespan < _timeForToggle) {
            co_await Platform::Engine::NextFrame{};
            _buttonDownTimespan += Services().time.DeltaTime();
        }
        if (!_isPaused) {
            // With auto-spin disabled a long hold still pushes, but as a single spin.
            if (_autoSpinEnabled && _buttonDownTimespan >= _timeForToggle) SetToAutoSpin();
            RaisePushed();
        }
    }
    // The next press has to count its hold from zero.
    _buttonDownTimespan = 0.0f;
    _isPaused = false;
}

void SpinButton::SetToAutoSpin() {
    _isInAutoSpinMode = true;
    if (_autoSpin) _autoSpin->SetIsInAutoSpinMode(true);
    if (_image && _autoSpinDefaultSprite) _image->SetSprite(_autoSpinDefaultSprite);
    if (_button) _button->SetSpriteState(_autoSpinState);
}

void SpinButton::SetToDefault() {
    _isInAutoSpinMode = false;
    if (_autoSpin) _autoSpin->SetIsInAutoSpinMode(false);
    if (_image && _defaultTargetSprite) _image->SetSprite(_defaultTargetSprite);
    if (_button) _button->SetSpriteState(_defaultState);
}

void SpinButton::StartAutoSpin() {
    // A button that is switched off cannot start the routine; the refusal is only logged.
    if (_isInAutoSpinMode && IsActiveAndEnabled()) StartRoutine(AutoSpinAfterDelay());
}

Routine SpinButton::AutoSpinAfterDelay() {
    co_await Platform::Engine::WaitForSeconds{_autoSpinStartDelay};
    // Checked again after the delay, since auto-spin may have been ended or paused in the
    // meantime.
    if (_isInAutoSpinMode && !_isPaused) RaisePushed();
}

void SpinButton::RaisePushed() { Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_pushedButtonSignal); }

// Keeps the auto-spin mode and holds back just the pushes, so ResumeAutoSpin can carry on.
void SpinButton::PauseAutoSpin() {
    _isButtonPressed = false;
    _isPaused = true;
}

void SpinButton::ResumeAutoSpin() {
    _isButtonPressed = false;
    _isPaused = false;
    StartAutoSpin();
}

// Unlike a pause this leaves the mode, in the model too, so a later resume pushes nothing.
void SpinButton::BlockAutoSpin() {
    _isButtonPressed = false;
    _isPaused = false;
    SetToDefault();
}

}  // namespace Vorn::View::UI
