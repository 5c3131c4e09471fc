/*
 * Answers the pointer's hit test by negating the hole test; with no test set, every point is
 * caught.
 */
#include "common/TutorialInputMask.h"

namespace Vorn::Content {

bool TutorialInputMask::IsRaycastTarget(Platform::Engine::Vector2 at) const { return !_passes || !_passes(at); }

}  // namespace Vorn::Content
