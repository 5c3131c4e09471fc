#pragma once

#include "platform/engine/scene/Component.h"

#include <string>

namespace Vorn::Platform::Engine {
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::Content {

// The line a list screen shows in place of an empty list: a call to log in to Facebook while the
// player is logged out (the lists are filled only for a logged-in player), else a note that there
// is nothing yet. Looks once per frame while its screen is open.
class EmptyListHint final : public Platform::Engine::Component {
public:
    EmptyListHint(Platform::Engine::GameObject& rows, Platform::Engine::Text& text, std::string emptyText)
        : _rows(rows), _text(text), _emptyText(std::move(emptyText)) {}

    // Without Facebook (null) only the empty note shows.
    void Init(Controller::Facebook::IFacebook* facebook) { _facebook = facebook; }

protected:
    void LateUpdate(float) override;

private:
    Platform::Engine::GameObject& _rows;
    Platform::Engine::Text& _text;
    std::string _emptyText;
    Controller::Facebook::IFacebook* _facebook = nullptr;
};

}  // namespace Vorn::Content
