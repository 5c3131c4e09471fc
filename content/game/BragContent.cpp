/*
 * Sets up bragging in a scene: a hidden picture with its own camera and generator, a BRAG button
 * on each of three banners, and the flow that receives them. The objects are built at once, while
 * BragFlow is created later, inside an injection, because it needs the signal hub from the
 * container. BragFlow::Parts carries the pointers from the first stage to the second. The banners
 * are looked up by name, so they have to be in the scene before BuildBrag runs.
 */
#include "game/BragContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/InviteLinkController.h"
#include "controller/facebook/IFacebook.h"
#include "game/BragFlow.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "view/ImageGenerationTemplate.h"
#include "view/ImageGenerator.h"
#include "view/slot_machine/BragView.h"

namespace Vorn::Content {

namespace {

using Platform::Engine::Button;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::Engine::Vector2;
using W = Widgets;

// The brag picture: a link preview's proportions (1.91 : 1), captured at 600 × 314.
constexpr Vector2 PictureSize{480.0f, 251.0f};
// Must keep the proportions of PictureSize: 480 × 1.25 = 600 and 251 × 1.25 = 313.75, rounded to
// 314. Changing one size alone would leave the picture cropped or with a border.
constexpr int CaptureWidth = 600;
constexpr int CaptureHeight = 314;

// A button at the given anchors of a feedback panel; null (and logged) without the panel.
Button* AddBragButton(Scene& scene, const char* panelName, Vector2 min, Vector2 max) {
    GameObject* panel = scene.Find(panelName);
    // A missing banner costs only its own button: the null goes into the parts and the remaining
    // buttons are still built.
    if (!panel) {
        Platform::Log::Error("Brag: no {0} in the scene", panelName);
        return nullptr;
    }
    return &W::MakeButton(scene, W::Area(scene, panel, "BragButton", min, max), "BRAG", 16.0f);
}

View::SlotMachine::BragView& BuildPicture(Scene& scene) {
    GameObject& root = scene.CreateObject("Brag");
    auto& camera = root.AddComponent<Platform::Engine::Camera>(CaptureWidth, CaptureHeight);
    camera.SetEnabled(false);
    auto& generator = root.AddComponent<View::ImageGenerator>();
    generator._renderCamera = &camera;

    GameObject& picture = W::At(scene, &root, "BragPicture", {0.5f, 0.5f}, PictureSize);
    picture.AddComponent<View::ImageGenerationTemplate>();
    W::Picture(picture, "background_map");
    // The picture's children are created from back to front: frame, figure, then the words.
    W::Picture(W::Area(scene, &picture, "Frame", {0.0f, 0.0f}, {1.0f, 1.0f}), "panel");
    // Centred at 0.2 × 480 = 96 and 120 wide, the figure spans 36 to 156; the words start at 0.36
    // × 480 = 172.8, clear of it.
    W::Picture(W::At(scene, &picture, "Gang", {0.2f, 0.5f}, {120.0f, 120.0f}), "character_7").SetPreserveAspect(true);
    GameObject& title = W::Area(scene, &picture, "BragTitle", {0.36f, 0.45f}, {0.97f, 0.8f});
    // Left empty here; BragView gets the pointer below, while the caption's text is fixed.
    auto& titleText = W::Label(scene, title, "", 24.0f, Palette::Gold);
    GameObject& caption = W::Area(scene, &picture, "BragCaption", {0.36f, 0.15f}, {0.97f, 0.4f});
    W::Label(scene, caption, "JOIN MY GANG IN VORN!", 16.0f);
    // Switched off only once its children are in place; the generator keeps a pointer to it as its
    // template.
    picture.SetActive(false);
    generator._braggingTemplate = &picture;

    auto& brag = root.AddComponent<View::SlotMachine::BragView>();
    brag._imageGenerator = &generator;
    brag._pictureTitle = &titleText;
    return brag;
}

}  // namespace

void BuildBrag(Scene& scene, Installer::SceneWiring& wiring) {
    BragFlow::Parts parts;
    parts.brag = &BuildPicture(scene);
    // Init is handed to the wiring because its arguments come by injection, unlike the two
    // pointers BuildPicture sets directly.
    wiring.Inject(*parts.brag, &View::SlotMachine::BragView::Init);
    // Beside the banners' words: "ATTACK!" and "FRENZY!" sit in the middle, the level-up's two
    // lines above the button.
    parts.combo = AddBragButton(scene, "ComboBanner", {0.74f, 0.2f}, {0.97f, 0.8f});
    parts.frenzy = AddBragButton(scene, "FrenzyBanner", {0.74f, 0.15f}, {0.97f, 0.85f});
    parts.levelUp = AddBragButton(scene, "LevelUpBanner", {0.35f, 0.05f}, {0.65f, 0.3f});

    // The parts are captured by value, as the local is gone once this function returns; the scene
    // is captured by reference and must still exist when the injection runs.
    wiring.AddInjection([&scene, parts](Platform::DI::Container& c) {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        scene.CreateObject("BragFlow").AddComponent<BragFlow>(hub, SlotSignals::Define(hub), parts);
    });
}

}  // namespace Vorn::Content
