#include "view/ui/FriendListEntry.h"

namespace Vorn::View::UI {

void FriendListEntry::OnClick() {
    if (OnClickEvent) OnClickEvent(FacebookId);
}

}  // namespace Vorn::View::UI
