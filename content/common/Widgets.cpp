/*
 * Builds UI objects from a few primitives: Area and At create and place an object, Picture, Label
 * and Line put a visual on one, and the button helpers combine these. The class keeps no state;
 * what it creates lives in the scene, and the returned reference or pointer is there for further
 * changes. Buttons rely on a name shared between two methods: Label calls its child "Label", and
 * ButtonLabel finds the text again by that name.
 */
#include "common/Widgets.h"

#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::Engine::Vector2;

GameObject& Widgets::Area(Scene& scene, GameObject* parent, std::string name, Vector2 min, Vector2 max) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.Transform().SetAnchors(min, max);
    // The size delta adds to the span between the anchors, so zero makes the object exactly that
    // span: anchors 0.36 to 0.64 give 28% of the parent's width, whatever that width is.
    object.Transform().SetSizeDelta({0.0f, 0.0f});
    return object;
}

GameObject& Widgets::At(Scene& scene, GameObject* parent, std::string name, Vector2 anchor, Vector2 size) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.Transform().SetAnchors(anchor, anchor);
    // Both anchors are the same point and span nothing, so the size delta is the whole size and
    // does not change with the parent's.
    object.Transform().SetSizeDelta(size);
    return object;
}

Platform::Engine::Image& Widgets::Picture(GameObject& object, std::string_view sprite, bool catchesPointer) {
    auto& image = object.AddComponent<Platform::Engine::Image>(object.GetScene().Services().sprites, sprite);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

Platform::Engine::Text& Widgets::Label(Scene& scene, GameObject& parent, std::string_view text, float fontSize,
                                       Platform::Engine::Color color) {
    // The text sits on a child of its own, not on the parent: TutorialFlow steps up from the text
    // to its parent to resize the area, and ButtonLabel searches by this name.
    GameObject& object = scene.CreateObject("Label", &parent);
    object.Transform().Stretch();
    auto& label = object.AddComponent<Platform::Engine::Text>(text, fontSize);
    label.SetColor(color);
    return label;
}

Platform::Engine::Button& Widgets::MakeButton(Scene& scene, GameObject& object, std::string_view label,
                                              float fontSize) {
    const auto& sprites = scene.Services().sprites;
    // The image comes first because the button is given a pointer to it, and it has to catch the
    // pointer or presses would pass through.
    auto& image = Picture(object, "button", true);
    auto& button = object.AddComponent<Platform::Engine::Button>(&image);
    button.SetSpriteState({nullptr, sprites.Get("button_pressed"), nullptr, sprites.Get("button_disabled")});
    Label(scene, object, label, fontSize);
    return button;
}

Platform::Engine::Text& Widgets::AsTyped(Platform::Engine::Text& text) {
    text.SetRichText(false);
    text.SetOverflow(Platform::Engine::Text::Overflow::Ellipsis);
    return text;
}

Platform::Engine::Text* Widgets::ButtonLabel(GameObject& object) {
    // Null when there is no such child or it carries no Text. A Line gives null too, since its
    // text sits on the object itself.
    GameObject* label = object.FindChild("Label");
    return label ? label->GetComponent<Platform::Engine::Text>() : nullptr;
}

Platform::Engine::Button& Widgets::ButtonAt(Scene& scene, GameObject& parent, std::string name, Vector2 min,
                                            Vector2 max, std::string_view label, float size) {
    return MakeButton(scene, Area(scene, &parent, std::move(name), min, max), label, size);
}

Platform::Engine::Text& Widgets::Line(Scene& scene, GameObject& parent, std::string name, Vector2 min, Vector2 max,
                                      float size, Platform::Engine::Color color) {
    using Platform::Engine::Text;
    GameObject& object = Area(scene, &parent, std::move(name), min, max);
    auto& text = object.AddComponent<Text>("", size);
    text.SetColor(color);
    text.SetAlignment(Text::HorizontalAlignment::Left, Text::VerticalAlignment::Middle);
    return text;
}

Platform::Engine::Text& Widgets::TypedLine(Scene& scene, GameObject& parent, std::string name, Vector2 min, Vector2 max,
                                           float size, Platform::Engine::Color color) {
    // Line starts with an empty text, so tags are already off before a caller sets what someone
    // typed.
    Platform::Engine::Text& text = Line(scene, parent, std::move(name), min, max, size, color);
    text.SetRichText(false);
    text.SetOverflow(Platform::Engine::Text::Overflow::Ellipsis);
    return text;
}

}  // namespace Vorn::Content
