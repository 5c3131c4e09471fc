/*
 * Shows a login page whose answer is a user id, or nothing when cancelled. Ask stores the
 * callback, clears the last login's choices and calls Refresh, which loads the users from the
 * graph; clicks and typing then change the members, and Show redraws the page from them.
 * CreateUser, LogIn and Refresh send requests whose answers arrive through Done, and _busy keeps a
 * second create or login from starting meanwhile. End closes the page and gives the answer; an
 * empty _answer means no login is open, and late replies are then dropped.
 */
#include "platform/services/sheets/FacebookLoginDialog.h"

#include "platform/engine/core/EngineServices.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/BackClosable.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/json/Record.h"
#include "platform/services/facebook/ISocialGraph.h"
#include "platform/services/sheets/SheetWidgets.h"

#include <algorithm>
#include <utility>

namespace Vorn::Platform::Services {

using W = SheetWidgets;
using Engine::Color;

namespace {

constexpr Color Blue{0.23f, 0.35f, 0.6f, 1.0f};
constexpr Color Picked{0.82f, 0.88f, 1.0f, 1.0f};
constexpr Color RowColor{0.9f, 0.9f, 0.92f, 1.0f};
constexpr Color Grey{0.45f, 0.45f, 0.5f, 1.0f};

// Drops the last character of UTF-8 text (its continuation bytes with it).
void EraseLast(std::string& text) {
    // Bytes of the form 10xxxxxx continue a character, so the loop goes on until it has removed a
    // byte of another form. For C3 A9 it drops A9, which is a continuation, then C3, and stops.
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}

}  // namespace

FacebookLoginDialog& FacebookLoginDialog::Build(Engine::Scene& scene) {
    Parts parts;
    Engine::GameObject& root = W::Area(scene, nullptr, "FacebookLoginDialog", {0.0f, 0.0f}, {1.0f, 1.0f});
    W::Fill(root, Color{0.0f, 0.0f, 0.0f, 0.6f}, true);
    Engine::GameObject& page = W::Area(scene, &root, "Page", {0.05f, 0.08f}, {0.95f, 0.92f});
    W::Fill(page, W::Sheet, true);
    Engine::GameObject& header = W::Area(scene, &page, "Header", {0.0f, 0.91f}, {1.0f, 1.0f});
    W::Fill(header, Blue, false);
    W::Label(scene, header, "Log in with Facebook", 22.0f, Color::White());
    W::Label(scene, W::Area(scene, &page, "Hint", {0.04f, 0.85f}, {0.96f, 0.9f}),
             "Tap your name; tick the people you know.", 14.0f, Grey);
    for (size_t i = 0; i < Rows; ++i) {
        // Rows are 0.068 high and start 0.075 apart, which leaves a gap of 0.007. Row 0 spans
        // 0.772 to 0.84 and row 6 spans 0.322 to 0.39, just above the name field's top at 0.29;
        // more Rows would run into it.
        const float top = 0.84f - 0.075f * static_cast<float>(i);
        Row row;
        row.object = &W::Area(scene, &page, "User" + std::to_string(i), {0.04f, top - 0.068f}, {0.96f, top});
        Engine::GameObject& pick = W::Area(scene, row.object, "Pick", {0.0f, 0.0f}, {0.72f, 1.0f});
        row.pickImage = &W::Fill(pick, RowColor, true);
        row.pick = &pick.AddComponent<Engine::Button>(row.pickImage);
        row.name = &W::Label(scene, pick, "", 17.0f);
        Engine::GameObject& tick = W::Area(scene, row.object, "Friend", {0.75f, 0.0f}, {1.0f, 1.0f});
        row.tick = &W::MakeButton(scene, tick, "", Grey);
        // MakeButton puts its caption on a child that SheetWidgets::Label names "Label"; this
        // lookup depends on that name.
        row.tickText = tick.FindChild("Label")->GetComponent<Engine::Text>();
        parts.rows[i] = row;
    }
    Engine::GameObject& field = W::Area(scene, &page, "Name", {0.04f, 0.22f}, {0.66f, 0.29f});
    W::Fill(field, Color::White(), false);
    parts.typed = &W::Label(scene, field, "", 17.0f);
    parts.create = &W::MakeButton(scene, W::Area(scene, &page, "Create", {0.69f, 0.22f}, {0.96f, 0.29f}), "NEW", Blue);
    parts.status = &W::Label(scene, W::Area(scene, &page, "Status", {0.04f, 0.15f}, {0.96f, 0.21f}), "", 15.0f, Grey);
    parts.cancel = &W::MakeButton(scene, W::Area(scene, &page, "Cancel", {0.04f, 0.03f}, {0.47f, 0.12f}), "CANCEL", Grey);
    parts.logIn = &W::MakeButton(scene, W::Area(scene, &page, "LogIn", {0.53f, 0.03f}, {0.96f, 0.12f}), "LOG IN", Blue);
    root.AddComponent<Engine::BackClosable>(parts.cancel);
    parts.root = &root;
    root.SetActive(false);
    return root.AddComponent<FacebookLoginDialog>(parts);
}

FacebookLoginDialog::FacebookLoginDialog(Parts parts) : _parts(parts) {
    for (size_t i = 0; i < Rows; ++i) {
        // The index is captured, not a user, because Refresh refills the list: row i stands for
        // whatever _users[i] holds at the click.
        _clicks.push_back(_parts.rows[i].pick->Clicked().Subscribe([this, i] {
            if (i < _users.size()) _picked = _users[i].id;
            Show();
        }));
        _clicks.push_back(_parts.rows[i].tick->Clicked().Subscribe([this, i] {
            if (i >= _users.size()) return;
            const auto& id = _users[i].id;
            // A toggle: the first tap adds the id and the next one removes it, so an id is in
            // _friends at most once.
            if (auto it = std::find(_friends.begin(), _friends.end(), id); it != _friends.end())
                _friends.erase(it);
            else
                _friends.push_back(id);
            Show();
        }));
    }
    _clicks.push_back(_parts.create->Clicked().Subscribe([this] { CreateUser(); }));
    _clicks.push_back(_parts.logIn->Clicked().Subscribe([this] { LogIn(); }));
    _clicks.push_back(_parts.cancel->Clicked().Subscribe([this] { End(std::nullopt); }));
}

void FacebookLoginDialog::Ask(ISocialGraph& graph, std::function<void(std::optional<std::string> userId)> answer) {
    if (_answer) return answer(std::nullopt);  // one login page at a time
    _graph = &graph;
    _answer = std::move(answer);
    _picked.reset();
    _friends.clear();
    _name.clear();
    _users.clear();
    _parts.root->SetActive(true);
    _parts.root->SetAsLastSibling();
    Refresh();
}

bool FacebookLoginDialog::IsShown() const { return _parts.root->ActiveSelf(); }

void FacebookLoginDialog::Refresh(std::optional<std::string> pick) {
    // Set before Show, so that NEW and LOG IN are drawn disabled until the list arrives.
    _busy = true;
    _parts.status->SetText("Loading...");
    Show();
    _graph->ListUsers().Done([this, alive = _life.Get(), pick](const Result<std::string>& listed) {
        // The reply can come after the dialog is destroyed or closed. The life check has to stand
        // first, since reading _answer already touches this object.
        if (!LifeGuard::Alive(alive) || !_answer) return;
        _busy = false;
        _users.clear();
        if (!listed) {
            _parts.status->SetText("Facebook cannot be reached: " + listed.ErrorMessage());
            Show();
            return;
        }
        // With exceptions turned off, text that is not JSON gives a discarded value; it fails
        // is_object and the list stays empty.
        const auto json = Json::Value::parse(*listed, nullptr, false);
        if (json.is_object() && json.contains("data") && json["data"].is_array())
            for (const auto& user : json["data"])
                if (user.is_object() && user.value("id", "") != "")
                    _users.push_back({user.value("id", ""), user.value("name", "")});
        // The first rows' worth by id; a user just made is kept in view on the last row.
        if (pick) {
            _picked = pick;
            auto it = std::find_if(_users.begin(), _users.end(), [&](const User& u) { return u.id == *pick; });
            // With 10 users and the new one at index 9, it trades places with index 6, the last
            // visible row. Without the swap the resize below would cut the picked user off the
            // page.
            if (it != _users.end() && static_cast<size_t>(it - _users.begin()) >= Rows) std::iter_swap(it, _users.begin() + (Rows - 1));
        }
        if (_users.size() > Rows) _users.resize(Rows);
        _parts.status->SetText(_users.empty() ? "Nobody is on Facebook yet: type your name and tap NEW" : "");
        Show();
    });
}

// Redraws everything from _users, _picked, _friends, _name and _busy, so code that changes one of
// these calls it afterwards.
void FacebookLoginDialog::Show() {
    for (size_t i = 0; i < Rows; ++i) {
        const auto& row = _parts.rows[i];
        const bool used = i < _users.size();
        row.object->SetActive(used);
        if (!used) continue;
        const auto& user = _users[i];
        const bool picked = _picked && *_picked == user.id;
        const bool knows = std::find(_friends.begin(), _friends.end(), user.id) != _friends.end();
        row.name->SetText(picked ? "> " + user.name + " (you)" : user.name);
        row.pickImage->SetColor(picked ? Picked : RowColor);
        // The picked person gets no friend button for themselves. A tick made earlier stays in
        // _friends, and LogIn filters it out.
        row.tick->GetGameObject().SetActive(!picked);
        row.tickText->SetText(knows ? "FRIEND" : "+ FRIEND");
        row.tick->TargetImage()->SetColor(knows ? Color{0.0f, 0.52f, 0.36f, 1.0f} : Grey);
    }
    _parts.typed->SetText(_name.empty() ? "New name..." : _name + "_");
    _parts.typed->SetColor(_name.empty() ? Grey : W::Ink);
    // A button that cannot be pressed now looks it.
    const bool canCreate = !_busy && !_name.empty();
    const bool canLogIn = !_busy && _picked.has_value();
    _parts.create->SetInteractable(canCreate);
    _parts.create->TargetImage()->SetColor(canCreate ? Blue : Grey);
    _parts.logIn->SetInteractable(canLogIn);
    _parts.logIn->TargetImage()->SetColor(canLogIn ? Blue : Grey);
}

void FacebookLoginDialog::Update(float) {
    if (!_answer) return;
    const auto& input = Services().input;
    bool changed = false;
    for (const char c : input.TypedText()) {
        // Skips control characters. The cast matters where char is signed: UTF-8 bytes from 0x80
        // up would be negative there and be skipped too.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        // The limit counts bytes, not characters: 40 plain ASCII letters, or 20 letters of two
        // bytes each.
        if (_name.size() >= MaxNameLength) break;
        _name.push_back(c);
        changed = true;
    }
    if (input.GetKeyDown(Engine::KeyCode::Backspace) && !_name.empty()) {
        EraseLast(_name);
        changed = true;
    }
    // Returns without the Show below because CreateUser redraws the page itself; these tests match
    // its own guards.
    if (input.GetKeyDown(Engine::KeyCode::Return) && !_name.empty() && !_busy) return CreateUser();
    if (changed) Show();
}

void FacebookLoginDialog::CreateUser() {
    if (_busy || _name.empty() || !_graph) return;
    _busy = true;
    _parts.status->SetText("Making " + _name + "...");
    Show();
    _graph->CreateUser(_name).Done([this, alive = _life.Get()](const Result<std::string>& made) {
        if (!LifeGuard::Alive(alive) || !_answer) return;
        _busy = false;
        // A failed request becomes a null value here, so the error branch below covers it along
        // with unreadable answers and a missing id.
        const auto json = made ? Json::Value::parse(*made, nullptr, false) : Json::Value();
        if (!made || !json.is_object() || json.value("id", "") == "") {
            _parts.status->SetText("No new user: " + (made ? std::string("unreadable answer") : made.ErrorMessage()));
            Show();
            return;
        }
        // Cleared only after success, so a failed attempt leaves the typed name in place for
        // another try.
        _name.clear();
        Refresh(json.value("id", ""));
    });
}

void FacebookLoginDialog::LogIn() {
    if (_busy || !_picked || !_graph) return;
    const std::string me = *_picked;
    std::vector<std::string> friends;
    // Someone ticked as a friend and then picked as oneself is still in _friends; for ticks A and
    // B with B picked, only A is sent.
    for (const auto& id : _friends)
        if (id != me) friends.push_back(id);
    // With no friends to store there is nothing to request, so the login ends at once.
    if (friends.empty()) return End(me);
    _busy = true;
    _parts.status->SetText("Logging in...");
    Show();
    // The id is captured by value because the rows still take taps during the request and could
    // change _picked.
    _graph->AddFriends(me, friends).Done([this, alive = _life.Get(), me](const Result<std::string>& added) {
        if (!LifeGuard::Alive(alive) || !_answer) return;
        _busy = false;
        // On failure the page stays open with its choices, so LOG IN can be pressed again.
        if (!added) {
            _parts.status->SetText("Friends not kept: " + added.ErrorMessage());
            Show();
            return;
        }
        End(me);
    });
}

void FacebookLoginDialog::End(std::optional<std::string> userId) {
    if (!_answer) return;
    _parts.root->SetActive(false);
    // CANCEL works during a request too, and the late reply returns before it would clear this
    // flag.
    _busy = false;
    // Emptied before the call, so the callback may open a new login through Ask.
    std::exchange(_answer, nullptr)(std::move(userId));
}

}  // namespace Vorn::Platform::Services
