#include "common/TutorialInputMask.h"

#include "platform/engine/core/EngineServices.h"
#include "platform/engine/input/Input.h"

namespace Vorn::Content {

bool TutorialInputMask::IsRaycastTarget() const {
    // The engine hit-tests for the pointer it is delivering; the game's one pointer is the first.
    return !_passes || !_passes(Services().input.PointerPosition(0));
}

}  // namespace Vorn::Content
