/*
 * Turns pointer events and calls from code into the button's events, and chooses the sprite its
 * image shows. Each change of state stores its flag and then has UpdateVisual work out the look
 * afresh from all the flags, so changes may come in any order.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/input/Input.h"

namespace Vorn::Platform::Engine {

void Button::Awake() {
    if (!_target) _target = GetComponent<Image>();
    UpdateVisual();
}

void Button::OnDisable() {
    // Forgets a press under way, so the button does not come back looking pressed and a late
    // release raises no PointerUp.
    _pressed = false;
    UpdateVisual();
}

void Button::SetInteractable(bool value) {
    _interactable = value;
    if (!value) _pressed = false;
    UpdateVisual();
}

void Button::SetSpriteState(SpriteState state) {
    _spriteState = std::move(state);
    UpdateVisual();
}

void Button::SetSelected(bool value) {
    _selected = value;
    UpdateVisual();
}

void Button::SetHighlighted(bool value) {
    _highlighted = value;
    UpdateVisual();
}

bool Button::Click() {
    // Code can call this on a hidden or disabled button, so that is checked besides _interactable.
    if (!_interactable || !IsActiveAndEnabled()) return false;
    _clicked.Invoke();
    Services().input.ButtonTapped().Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!_interactable) return;
    _pressed = true;
    UpdateVisual();
    _pointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Kept because the flag is cleared before listeners run; a release without a press raises
    // nothing.
    bool wasPressed = _pressed;
    _pressed = false;
    UpdateVisual();
    if (_interactable && wasPressed) _pointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!_interactable) return;
    _clicked.Invoke();
    Services().input.ButtonTapped().Invoke();
}

void Button::UpdateVisual() {
    if (!_target) return;
    // Stays null when no state applies or the state has no sprite, which removes the override.
    // Lower states are not tried: a pressed, selected button without a pressed sprite shows the
    // image's own.
    SpritePtr shown;
    if (!_interactable) {
        shown = _spriteState.disabled;
    } else if (_pressed) {
        shown = _spriteState.pressed;
    } else if (_selected) {
        shown = _spriteState.selected;
    } else if (_highlighted) {
        shown = _spriteState.highlighted;
    }
    _target->SetOverrideSprite(std::move(shown));
}

}  // namespace Vorn::Platform::Engine
