#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace Vorn::Platform::Engine {
class Text;
}
namespace Vorn::Controller {
class ICharacterUpgrade;
}

namespace Vorn::View::UI {

// The player's star count, shown every frame (the text is rewritten only when the count changed).
class Star final : public Platform::Engine::Component {
public:
    Platform::Engine::Text* Text = nullptr;  // editor field

    void Init(Controller::ICharacterUpgrade& upgrades);

protected:
    void Update(float frameTime) override;

private:
    Controller::ICharacterUpgrade* _upgrades = nullptr;
    std::optional<int32_t> _shown;
};

}  // namespace Vorn::View::UI
