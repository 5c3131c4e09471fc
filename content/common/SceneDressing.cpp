/*
 * Builds the parts that scenes share, each as a new object in the scene passed in: a stretched
 * image behind the content, a title band, the component for scene switches and empty stretched
 * places. The methods keep no state between calls, so the order in which a builder calls them
 * decides the order of the objects.
 */
#include "common/SceneDressing.h"

#include "controller/ISceneTransitionHandler.h"
#include "installer/SceneWiring.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "view/SceneTransitionHandlerView.h"

#include <string>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::Engine::Scene;

namespace {
// Of the screen's height, from the top.
constexpr float TitleBand = 0.1f;
constexpr float TitleFontSize = 28.0f;
}  // namespace

// Nothing here moves the object to the back, so call this before creating any other top-level
// object.
GameObject& SceneDressing::AddBackground(Scene& scene, std::string_view sprite) {
    auto& background = scene.CreateObject("Background");
    background.Transform().Stretch();
    auto& image = background.AddComponent<Platform::Engine::Image>(scene.Services().sprites, sprite);
    image.SetRaycastTarget(false);  // the scene's own objects take the pointer
    return background;
}

Platform::Engine::Text& SceneDressing::AddTitle(Scene& scene, std::string_view title) {
    auto& object = scene.CreateObject("Title");
    // The anchors are fractions of the height counted from the bottom: a TitleBand of 0.1 spans
    // 0.9 to 1.0. The zero size delta then makes the rectangle exactly that band.
    object.Transform().SetAnchors({0.0f, 1.0f - TitleBand}, {1.0f, 1.0f});
    object.Transform().SetSizeDelta({0.0f, 0.0f});
    auto& text = object.AddComponent<Platform::Engine::Text>(title, TitleFontSize);
    text.SetColor(Platform::Engine::Color::White());
    return text;
}

void SceneDressing::AddSceneSwitch(Scene& scene, Installer::SceneWiring& wiring) {
    auto& view = scene.CreateObject("Scenes").AddComponent<SceneTransitionHandlerView>();
    wiring.Inject(view, &SceneTransitionHandlerView::Init);
}

GameObject& SceneDressing::AddPlace(Scene& scene, std::string_view name, GameObject* parent) {
    auto& place = scene.CreateObject(std::string(name), parent);
    place.Transform().Stretch();
    return place;
}

}  // namespace Vorn::Content
