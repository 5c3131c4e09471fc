/*
 * Passes a click on the back button to BackToMainView, which performs the return.
 */
#include "view_friend/ViewFriendFlow.h"

#include "platform/engine/ui/Button.h"
#include "view/territory/BackToMainView.h"

namespace Vorn::Content {

void ViewFriendFlow::Awake() {
    _onBack = _back.Clicked().Subscribe([this] { _backToMain.GoBackToMain(); });
}

}  // namespace Vorn::Content
