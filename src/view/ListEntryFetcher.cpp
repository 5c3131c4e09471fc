/*
 * Rebuilds its list of child pointers on every enable; without a holder the list is left empty.
 */
#include "view/ListEntryFetcher.h"

#include "platform/engine/scene/GameObject.h"

namespace Vorn::View {

void ListEntryFetcher::OnEnable() {
    _childObjects.clear();
    if (!_childObjectHolder) return;
    for (size_t i = 0; i < _childObjectHolder->ChildCount(); ++i) _childObjects.push_back(&_childObjectHolder->Child(i));
}

}  // namespace Vorn::View
