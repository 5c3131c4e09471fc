#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "view/ui/SocialLines.h"
#include "vocabulary/Picture.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vorn::View::UI {

// The name shown for a friend (or player) without a name.
inline constexpr const char* NoNameUser = "No name user";

// One line of a social list (news, revenge, steal spins, bribes): the friend's picture and name,
// a description and a time. The line's record is CurrentAction; a tap on the line's button
// reaches the screen through EntrySelected.
template <typename T>
class SocialEventEntry : public Platform::Engine::Component {
public:
    // Editor fields; each may be null (the line then shows less).
    Platform::Engine::Image* _fbUserThumbnailText = nullptr;  // the friend's picture
    Platform::Engine::Text* _fbUserNameText = nullptr;
    Platform::Engine::Text* _timeSinceText = nullptr;
    Platform::Engine::Text* _descriptionText = nullptr;

    T CurrentAction{};
    // Raised with this line after its own OnClick; the screen that made the line listens.
    Platform::Engine::Event<SocialEventEntry&> EntrySelected;

    // Shows the record: its description, and the friend's picture and first name (the placeholder
    // name when the record has no friend).
    void SetActionData(const T& data) {
        CurrentAction = data;
        if (_descriptionText) _descriptionText->SetText(data.Description);
        if (data.Friend) {
            SetFacebookUser(data.Friend->profile, data.Friend->FirstName());
        } else {
            SetFacebookUser(nullptr, {});
        }
    }

    // The span as hours:minutes:seconds ("02:00:00"); nothing without a time text.
    void SetTimeSinceText(std::chrono::seconds span) {
        if (_timeSinceText) _timeSinceText->SetText(SocialLines::FormatSpan(span));
    }

    // Keeps the current picture when there is none; "No name user" for no (an empty) name.
    void SetFacebookUser(const Model::Picture& texture, std::string_view userName) {
        if (texture && _fbUserThumbnailText) {
            _fbUserThumbnailText->SetSprite(std::make_shared<const Platform::Engine::Sprite>("profile", texture));
        }
        if (_fbUserNameText) _fbUserNameText->SetText(userName.empty() ? std::string_view(NoNameUser) : userName);
    }

    // The line's button was pressed.
    void OnButtonClicked() {
        OnClick();
        EntrySelected.Invoke(*this);
    }

protected:
    // What the line itself does on a tap, before the screen hears of it.
    virtual void OnClick() {}
};

}  // namespace Vorn::View::UI
