/*
 * Opens and closes a screen by switching its root object's active state, and reads its rows by
 * walking the object tree. Rows takes the active children of RowParent and searches them for named
 * texts and a button. InScene and MenuButtonFor start from the scene's roots instead: the first
 * collects hidden screens too, the second passes over inactive objects. Nothing is cached, so a
 * result describes the tree at the time of the call.
 */
#include "view/ui/MenuScreen.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "view/ui/MenuButton.h"

namespace Vorn::View::UI {

namespace {

using Platform::Engine::Button;
using Platform::Engine::GameObject;
using Platform::Engine::Text;

// Depth first from `object` itself, skipping hidden objects; null when nothing matches.
template <typename Match>
GameObject* SearchShown(GameObject& object, const Match& match) {
    // This drops the whole subtree, so an active child of a hidden object is not found either.
    if (!object.ActiveSelf()) return nullptr;
    if (match(object)) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = SearchShown(object.Child(i), match)) return found;
    return nullptr;
}

// A missing object and an object without a Text both give an empty string, so callers need no null
// check.
std::string TextOf(GameObject* object) {
    if (!object) return {};
    const Text* text = object->GetComponent<Text>();
    return text ? text->PlainText() : std::string();
}

std::string NamedText(GameObject& row, std::string_view name) {
    // The name alone is not enough: an object with the right name but no Text is passed over, and
    // the search goes on below it.
    return TextOf(SearchShown(row, [name](GameObject& o) { return o.Name() == name && o.GetComponent<Text>(); }));
}

// Shown as far as the screen goes: it and its parents below the screen's root are active.
bool ShownWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        // Reaching the root ends the walk before its own active flag is read, so a closed screen
        // can still report enabled buttons.
        if (o == &root) return true;
        if (!o->ActiveSelf()) return false;
    }
    return true;
}

Button* FindMenuButton(GameObject& object, MenuActions action) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return nullptr;
    // A matching MenuButton without a Button on the same object does not end the search; its
    // children are still tried.
    if (auto* menu = object.GetComponent<MenuButton>(); menu && menu->Action == action)
        if (auto* button = object.GetComponent<Button>()) return button;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (Button* found = FindMenuButton(object.Child(i), action)) return found;
    return nullptr;
}

// Has no active check, so closed screens are collected. The descent continues below a match, which
// puts an outer screen ahead of one nested inside it.
void CollectScreens(GameObject& object, std::vector<MenuScreen*>& screens) {
    if (object.IsDestroyed()) return;
    if (auto* screen = object.GetComponent<MenuScreen>()) screens.push_back(screen);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectScreens(object.Child(i), screens);
}

}  // namespace

void MenuScreen::Awake() {
    if (CloseButton) _onClose = CloseButton->Clicked().Subscribe([this] { Close(); });
}

void MenuScreen::Open() { GetGameObject().SetActive(true); }

void MenuScreen::Close() { GetGameObject().SetActive(false); }

// Looks at the parents as well, so a screen under an inactive parent is not open even after Open.
bool MenuScreen::IsOpen() const { return GetGameObject().ActiveInHierarchy(); }

std::vector<ScreenRow> MenuScreen::Rows() const {
    std::vector<ScreenRow> rows;
    if (!RowParent) return rows;
    for (size_t i = 0; i < RowParent->ChildCount(); ++i) {
        GameObject& object = RowParent->Child(i);
        // A destroyed row can remain a child until the frame ends, so it is skipped explicitly.
        if (!object.ActiveSelf() || object.IsDestroyed()) continue;
        ScreenRow row;
        row.name = NamedText(object, "Name");
        row.description = NamedText(object, "Description");
        row.level = NamedText(object, "Level");
        row.time = NamedText(object, "Time");
        // A row without a button is still listed, with the button fields left at their defaults.
        if (Button* button = object.GetComponentInChildren<Button>()) {
            row.button = button;
            const Text* label = button->GetGameObject().GetComponentInChildren<Text>();
            row.buttonText = label ? label->PlainText() : std::string();
            row.enabled = button->Interactable() && ShownWithin(button->GetGameObject(), GetGameObject());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<MenuScreen*> MenuScreen::InScene(const Platform::Engine::Scene& scene) {
    std::vector<MenuScreen*> screens;
    for (size_t i = 0; i < scene.RootCount(); ++i) CollectScreens(scene.Root(i), screens);
    return screens;
}

Button* MenuScreen::MenuButtonFor(const Platform::Engine::Scene& scene, MenuActions action) {
    // The first match in root order wins when several shown buttons carry the same action.
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (Button* found = FindMenuButton(scene.Root(i), action)) return found;
    return nullptr;
}

}  // namespace Vorn::View::UI
