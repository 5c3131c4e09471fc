#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/input/IPointerClickHandler.h"
#include "platform/engine/input/IPointerDownHandler.h"
#include "platform/engine/input/IPointerUpHandler.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/SpriteState.h"

namespace Vorn::Platform::Engine {

class Image;

// A pressable control. It raises PointerDown, PointerUp and Clicked while interactable (a
// non-interactable button still catches the pointer, so nothing behind it is pressed), and shows
// its state sprites on its target image through the image's override sprite, by priority:
// disabled (not interactable), pressed (pointer down on it), selected, highlighted; with no sprite
// for the state the image shows its own sprite.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // `target` null: the Image on the same object, found when the button wakes.
    explicit Button(Image* target = nullptr) : _target(target) {}

    Event<>& Clicked() { return _clicked; }
    Event<>& PointerDown() { return _pointerDown; }
    Event<>& PointerUp() { return _pointerUp; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(SpriteState state);
    bool Selected() const { return _selected; }
    void SetSelected(bool value);
    bool Highlighted() const { return _highlighted; }
    void SetHighlighted(bool value);
    bool IsPressed() const { return _pressed; }
    Image* TargetImage() const { return _target; }

    // A click by code (the automation tool): raises Clicked when interactable. Returns whether it did.
    bool Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void UpdateVisual();

    Image* _target;
    SpriteState _spriteState;
    Event<> _clicked;
    Event<> _pointerDown;
    Event<> _pointerUp;
    bool _interactable = true;
    bool _selected = false;
    bool _highlighted = false;
    bool _pressed = false;
};

}  // namespace Vorn::Platform::Engine
