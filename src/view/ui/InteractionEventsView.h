#pragma once

#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookInvites.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/log/Log.h"
#include "platform/signals/Connection.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookLogin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::View::UI {

// The shared base of the social list screens: it keeps one line object (an ENTRY component made
// from _entryTemplate) per record (DATA), in display order, and switches the Facebook button
// between logging in and inviting friends. A screen supplies FetchEntryData (fill _dataList),
// SetEntries (show _dataList on _entries) and OnEntryClick (a line's button was pressed).
//
// The lists are filled only while the player is logged in to Facebook; every Refresh rebuilds
// them from the models, nothing of the screen is stored.
template <typename ENTRY, typename DATA>
class InteractionEventsView : public Platform::Engine::Component {
public:
    // Editor fields. The template is an inactive object with a template function (Scene::
    // Instantiate copies it); the content location holds the lines, stacked by its
    // VerticalLayoutGroup. The Facebook button and its text may be null.
    Platform::Engine::GameObject* _entryTemplate = nullptr;
    Platform::Engine::GameObject* _contentLocation = nullptr;
    Platform::Engine::Button* _inviteButton = nullptr;
    Platform::Engine::Text* _inviteButtonText = nullptr;
    std::string _loginText = "LOG IN WITH FACEBOOK";
    std::string _inviteText = "INVITE FRIENDS";

    // What the Facebook button does now.
    enum class FacebookButtonAction { Login, Invite };

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook) {
        _facebook = &facebook;
        _dataList.clear();
        _entries.clear();
        _onFacebookLogin = signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { Refresh(); });
        if (_inviteButton) _onInviteButton = _inviteButton->Clicked().Subscribe([this] { OnFBButtonClick(); });
    }

    int32_t AmountEntries() const { return static_cast<int32_t>(_dataList.size()); }
    const std::vector<ENTRY*>& Entries() const { return _entries; }
    const std::vector<DATA>& DataList() const { return _dataList; }
    FacebookButtonAction ButtonAction() const { return _buttonAction; }

    virtual void Refresh() {
        if (!_facebook) {
            Platform::Log::Warning("InteractionEventsView refreshed before Init");
            return;
        }
        if (_facebook->IsLoggedIn()) {
            FetchEntryData();
            UpdateEntryObjectAmount(AmountEntries());
            SetEntries();
        }
        UpdateFacebookButton();
    }

    void OnFBButtonClick() {
        if (!_facebook) return;
        if (_buttonAction == FacebookButtonAction::Invite) {
            OnFacebookInviteClick();
        } else {
            OnLoginClick();
        }
    }

    // Makes or removes line objects so that there are `amount` of them (or at least as many as
    // records), and sizes the content location to hold them.
    void UpdateEntryObjectAmount(int32_t amount) {
        if (amount < 0) amount = 0;
        const auto wanted = static_cast<size_t>(amount);
        if (_entries.size() > wanted) {
            for (size_t i = wanted; i < _entries.size(); ++i) {
                _selections[i].Disconnect();
                _entries[i]->GetGameObject().Destroy();
            }
            _entries.resize(wanted);
            _selections.resize(wanted);
            return;
        }
        if (!_entryTemplate || !_contentLocation) {
            Platform::Log::Error("InteractionEventsView: no entry template or content location");
            return;
        }
        Platform::Engine::Scene& scene = GetGameObject().GetScene();
        while (_entries.size() < _dataList.size()) {
            Platform::Engine::GameObject& copy =
                scene.Instantiate(*_entryTemplate, _contentLocation,
                                  [](Platform::Engine::GameObject& made) { made.SetActive(true); });
            copy.Transform().SetAnchoredPosition({0.0f, 0.0f});
            copy.Transform().SetLocalRotation({0.0f, 0.0f, 0.0f});
            auto* entry = copy.GetComponent<ENTRY>();
            if (!entry) {
                Platform::Log::Error("InteractionEventsView: the entry template has no line component");
                copy.Destroy();
                return;
            }
            _selections.push_back(entry->EntrySelected.Subscribe([this, entry](auto&) { OnEntryClick(*entry); }));
            _entries.push_back(entry);
        }
        float spacing = 0.0f;
        if (auto* layout = _contentLocation->GetComponent<Platform::Engine::VerticalLayoutGroup>()) {
            spacing = layout->Spacing();
        }
        auto& content = _contentLocation->Transform();
        const float lineHeight = spacing + _entryTemplate->Transform().Size().y;
        content.SetSize({content.Size().x, (static_cast<float>(amount) + 0.5f) * lineHeight});
    }

protected:
    virtual void FetchEntryData() = 0;
    virtual void SetEntries() = 0;
    virtual void OnEntryClick(ENTRY& entry) = 0;

    Controller::Facebook::IFacebook* _facebook = nullptr;
    std::vector<ENTRY*> _entries;
    std::vector<DATA> _dataList;

private:
    void UpdateFacebookButton() {
        if (!_inviteButton) return;
        const bool loggedIn = _facebook->IsLoggedIn();
        _buttonAction = loggedIn ? FacebookButtonAction::Invite : FacebookButtonAction::Login;
        if (_inviteButtonText) _inviteButtonText->SetText(loggedIn ? _inviteText : _loginText);
    }
    void OnLoginClick() { _facebook->Login(); }
    void OnFacebookInviteClick() { (void)_facebook->Invites().StartInvite(); }

    FacebookButtonAction _buttonAction = FacebookButtonAction::Login;
    // One per line, in the order of _entries: the screen's OnEntryClick on the line's EntrySelected.
    std::vector<Platform::Engine::EventSubscription> _selections;
    Platform::Signals::Connection _onFacebookLogin;
    Platform::Engine::EventSubscription _onInviteButton;
};

}  // namespace Vorn::View::UI
