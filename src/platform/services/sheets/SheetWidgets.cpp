/*
 * Creates the objects, colour fills, texts and buttons that the platform's screens are put
 * together from. The functions keep no state: each adds to the scene or object it is given and
 * returns a reference to the new piece.
 */
#include "platform/services/sheets/SheetWidgets.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::Platform::Services {

using Engine::GameObject;

GameObject& SheetWidgets::Area(Engine::Scene& scene, GameObject* parent, std::string name, Engine::Vector2 min,
                               Engine::Vector2 max) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.Transform().SetAnchors(min, max);
    // With no extra size the rectangle is exactly the span between the anchors: 0.05 to 0.95
    // covers 90% of the parent's width.
    object.Transform().SetSizeDelta({0.0f, 0.0f});
    return object;
}

Engine::Image& SheetWidgets::Fill(GameObject& object, Engine::Color color, bool catches) {
    // No sprite: the image fills its rectangle with its colour.
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catches);
    return image;
}

Engine::Text& SheetWidgets::Label(Engine::Scene& scene, GameObject& parent, std::string_view text, float size,
                                  Engine::Color color) {
    // The login dialog finds a button's caption by this name, so a rename must be made there too.
    GameObject& object = scene.CreateObject("Label", &parent);
    object.Transform().Stretch();
    auto& label = object.AddComponent<Engine::Text>(text, size);
    label.SetColor(color);
    label.SetRichText(false);  // product names and people's names are shown as they are
    return label;
}

Engine::Button& SheetWidgets::MakeButton(Engine::Scene& scene, GameObject& object, std::string_view label,
                                         Engine::Color color) {
    // The fill has to catch taps, as the caption gets no tap setting here and the button uses this
    // image as its target.
    auto& image = Fill(object, color, true);
    auto& button = object.AddComponent<Engine::Button>(&image);
    Label(scene, object, label, 18.0f, Engine::Color::White());
    return button;
}

}  // namespace Vorn::Platform::Services
