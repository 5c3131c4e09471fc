/*
 * Builds the world map under the "Map" place: background, location strip, a hidden location
 * template, the unlock banner and a footer with the play button. MapScroller and MapDrag share the
 * same strip and background, so scrolling and dragging act on the same objects. The widgets the
 * flow needs are gathered in a Parts value, and WorldMapFlow is created from it once a container
 * is available. Child names and the animator set here are also used by WorldMapFlow, so the two
 * must change together.
 */
#include "world_map/WorldMapContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/MapController.h"
#include "game/TerritoryAnimations.h"
#include "installer/SceneWiring.h"
#include "model/ITerritoryLevel.h"
#include "model/SceneTransitionStatus.h"
#include "platform/di/Container.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "view/territory/BackToMainView.h"
#include "view/territory/LevelView.h"
#include "view/world_map/MapLocationView.h"
#include "view/world_map/MapScroller.h"
#include "world_map/MapDrag.h"
#include "world_map/WorldMapFlow.h"

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using W = Widgets;

namespace {

constexpr float LocationWidth = 420.0f;
constexpr float LocationHeight = 230.0f;
// Used for the layout's gap and for the length of the road that bridges it, so changing it keeps
// the two in step. With the height of 230, one location follows another every 270 units.
constexpr float LocationSpacing = 40.0f;

// One location view, as the editor's template object holds it.
void BuildLocation(GameObject& location) {
    Scene& scene = location.GetScene();
    location.SetName("Location");
    location.Transform().SetSizeDelta({LocationWidth, LocationHeight});
    // Scrolling to a location places its pivot: at its top edge, the picture sits mid-screen.
    location.Transform().SetPivot({0.5f, 1.0f});
    auto& view = location.AddComponent<View::WorldMap::MapLocationView>();

    // The road down to the territory before, and a tree on either side.
    GameObject& road = W::At(scene, &location, "Road", {0.5f, 0.0f}, {34.0f, LocationSpacing + 40.0f});
    road.Transform().SetPivot({0.5f, 1.0f});
    road.Transform().SetAnchoredPosition({0.0f, 20.0f});
    W::Picture(road, "map_road");
    W::Picture(W::At(scene, &location, "TreeLeft", {0.0f, 0.62f}, {64.0f, 64.0f}), "tree");
    W::Picture(W::At(scene, &location, "TreeRight", {1.0f, 0.35f}, {56.0f, 56.0f}), "tree");
    // WorldMapFlow::Show finds this frame by the name "Current", as the view has no field for it;
    // renaming it would silently end the highlight. It is wider than the picture by 0.05 of 420,
    // or 21 units, on each side, so it shows as a border.
    GameObject& current = W::Area(scene, &location, "Current", {0.08f, 0.12f}, {0.92f, 1.0f});
    W::Picture(current, "frame").SetColor(Palette::Gold);
    GameObject& colour = W::Area(scene, &location, "Image", {0.13f, 0.2f}, {0.87f, 0.95f});
    // The view takes both the object, which is switched on and off, and the image component, which
    // carries the sprite.
    view.Image = &colour;
    view.Img = &W::Picture(colour, "placeholder", true);
    // Has the same area as the coloured picture, so swapping one for the other does not shift
    // anything.
    GameObject& blackAndWhite = W::Area(scene, &location, "ImageBW", {0.13f, 0.2f}, {0.87f, 0.95f});
    view.ImageBW = &blackAndWhite;
    view.ImgBW = &W::Picture(blackAndWhite, "placeholder", true);
    view.ImgBW->SetMaterial(scene.Services().sprites, "grayscale");
    // Darkens the grey picture as well, to 0.7 of its brightness, so that a location still ahead
    // looks dimmer.
    view.ImgBW->SetColor({0.7f, 0.7f, 0.7f, 1.0f});
    view.Lock = &W::At(scene, &location, "Lock", {0.5f, 0.6f}, {72.0f, 72.0f});
    W::Picture(*view.Lock, "lock");
    view.Footsteps = &W::At(scene, &location, "Footsteps", {0.06f, 0.25f}, {48.0f, 48.0f});
    W::Picture(*view.Footsteps, "footsteps");
    GameObject& plate = W::Area(scene, &location, "Plate", {0.15f, 0.0f}, {0.85f, 0.17f});
    W::Picture(plate, "panel");
    // Empty in the template; WorldMapFlow::Show writes the location's name.
    view.NameText = &W::Label(scene, plate, "", 20.0f, Palette::Gold);
    // WorldMapFlow fires this animator's "Unlock" trigger after a level-up.
    view.UnlockLocation = &location.AddComponent<Platform::Engine::Animator>(TerritoryAnimations::LocationUnlock());
}

}  // namespace

void BuildWorldMap(Scene& scene, Installer::SceneWiring& wiring) {
    GameObject* place = scene.Find("Map");
    // A missing place ends the build before anything is created, with only the log entry to show
    // for it.
    if (!place) {
        Platform::Log::Error("BuildWorldMap: the scene has no Map place");
        return;
    }
    GameObject& background = scene.CreateObject("MapBackground", place);
    // Anchors and pivot are both at the bottom centre, so the background's position is that of its
    // lower edge and any extra height goes upwards. The strip below is set up the same way.
    background.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    background.Transform().SetPivot({0.5f, 0.0f});
    background.Transform().SetSizeDelta({540.0f, 960.0f});
    W::Picture(background, "background_map", true);

    GameObject& strip = scene.CreateObject("Strip", place);
    strip.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    strip.Transform().SetPivot({0.5f, 0.0f});
    strip.Transform().SetSizeDelta({540.0f, 960.0f});
    auto& layout = strip.AddComponent<Platform::Engine::VerticalLayoutGroup>(LocationSpacing);

    // The template is a real object in the scene, so it is switched off to keep it from appearing
    // as a location itself.
    GameObject& locationTemplate = scene.Instantiate(&BuildLocation, place);
    locationTemplate.SetActive(false);

    auto& scroller = place->AddComponent<View::WorldMap::MapScroller>();
    scroller._mapLocationTemplate = &locationTemplate;
    scroller._locationParent = &strip;
    scroller._background = &background;
    scroller._layoutGroup = &layout;
    wiring.Inject(scroller, &View::WorldMap::MapScroller::Init);
    auto& drag = place->AddComponent<MapDrag>();
    drag._strip = &strip;
    drag._background = &background;
    // Lets MapDrag ask the scroller to update the background right after each move of the strip.
    drag._scroller = &scroller;

    WorldMapFlow::Parts parts;
    parts.map = &scroller;
    // Left active here; WorldMapFlow hides it on waking and shows it only after a level-up.
    GameObject& banner = W::Area(scene, place, "UnlockBanner", {0.05f, 0.12f}, {0.95f, 0.24f});
    W::Picture(banner, "panel");
    parts.banner = &banner;
    parts.bannerText = &W::Label(scene, banner, "", 24.0f, Palette::Gold);
    // The map ends above a bar of its own at the bottom, so no location scrolls under the button.
    GameObject& footer = W::Area(scene, place, "Footer", {0.0f, 0.0f}, {1.0f, 0.13f});
    W::Picture(footer, "white", true).SetColor(Color::FromBytes(38, 74, 46));
    // Lies within the footer's height, 0.03 to 0.10 against 0 to 0.13, and is created after it.
    GameObject& play = W::Area(scene, place, "PlayButton", {0.25f, 0.03f}, {0.75f, 0.10f});
    parts.play = &W::MakeButton(scene, play, "PLAY", 28.0f);
    // Sits on the play button's own object; the flow calls it when the button is clicked.
    auto& back = play.AddComponent<View::Territory::BackToMainView>();
    wiring.Inject(back, &View::Territory::BackToMainView::Init);
    parts.back = &back;
    auto& level = place->AddComponent<View::Territory::LevelView>();
    wiring.Inject(level, &View::Territory::LevelView::Init);
    parts.level = &level;

    // `parts` is a local and is copied into the callback together with the pointer to the place,
    // so neither depends on this function still running.
    wiring.AddInjection([place, parts](Platform::DI::Container& c) {
        place->AddComponent<WorldMapFlow>(c.Resolve<Platform::FlowGraph::FlowSignalHub>(), parts);
    });
}

}  // namespace Vorn::Content
