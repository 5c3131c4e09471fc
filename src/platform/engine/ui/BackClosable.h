#pragma once

#include "platform/engine/ui/Button.h"
#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {

// Marks a panel (a dialog, a sheet, a screen) that the back key closes: while its object is shown,
// a press of the back key goes to the topmost such panel and clicks its Close button, before
// anything under it is touched.
class BackClosable final : public Component {
public:
    explicit BackClosable(Button* close = nullptr) : Close(close) {}

    Button* Close;
};

}  // namespace Vorn::Platform::Engine
