/*
 * Activates the assigned territory object on Start, or does nothing without one.
 */
#include "view/territory/FriendLoaderView.h"

#include "platform/engine/scene/GameObject.h"

namespace Vorn::View::Territory {

void FriendLoaderView::Start() {
    if (Territory) Territory->SetActive(true);
}

}  // namespace Vorn::View::Territory
