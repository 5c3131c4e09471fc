/*
 * Chooses the hint's text each frame: the login call comes first, then the state of the rows
 * decides.
 */
#include "game/EmptyListHint.h"

#include "controller/facebook/IFacebook.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::Content {

namespace {
constexpr const char* LoginText = "LOG IN WITH FACEBOOK\nTO SEE YOUR FRIENDS HERE";
}

void EmptyListHint::LateUpdate(float) {
    if (_facebook && !_facebook->IsLoggedIn()) {
        _text.SetText(LoginText);
        return;
    }
    bool empty = true;
    for (size_t i = 0; i < _rows.ChildCount() && empty; ++i) {
        const auto& row = _rows.Child(i);
        // Inactive or destroyed children do not count as content; the first live row ends the loop
        // and blanks the hint.
        empty = !row.ActiveSelf() || row.IsDestroyed();
    }
    _text.SetText(empty ? std::string_view(_emptyText) : std::string_view());
}

}  // namespace Vorn::Content
