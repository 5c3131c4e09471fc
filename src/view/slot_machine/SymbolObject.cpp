#include "view/slot_machine/SymbolObject.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"

#include <utility>

namespace Vorn::View::SlotMachine {

Platform::Engine::Image* SymbolObject::Picture() const {
    // Looked up on demand: the reel assigns a freshly instantiated symbol before it wakes.
    return _image ? _image : GetComponent<Platform::Engine::Image>();
}

void SymbolObject::Assign(int32_t id, Platform::Engine::SpritePtr sprite) {
    _id = id;
    if (auto* image = Picture()) image->SetSprite(std::move(sprite));
}

const Platform::Engine::SpritePtr& SymbolObject::Sprite() const {
    auto* image = Picture();
    return image ? image->GetSprite() : _none;
}

}  // namespace Vorn::View::SlotMachine
