#include "game/GameScene.h"

#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "common/SceneHeader.h"
#include "common/SoundFlow.h"
#include "controller/TorvaleController.h"
#include "controller/TorvaleTimer.h"
#include "common/TutorialFlow.h"
#include "game/BragContent.h"
#include "game/EventScreensContent.h"
#include "game/NotificationsFlow.h"
#include "game/SettingsFlow.h"
#include "game/ShopContent.h"
#include "game/SlotMachineContent.h"
#include "game/SlotMachineStageAnimation.h"
#include "game/SocialMenuContent.h"
#include "game/SocialScreensContent.h"
#include "game/TerritoryContent.h"
#include "installer/SceneWiring.h"
#include "installer/SlotMachineInstaller.h"
#include "installer/SocialSceneInstaller.h"
#include "model/Torvale.h"
#include "platform/di/Container.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/signals/SignalHub.h"
#include "view/SceneStage.h"
#include "view/SceneTransition.h"
#include "view/flow_graph/signals/SceneStageTransitionEnded.h"
#include "view/territory/TorvaleView.h"

namespace Vorn::Content {

using Platform::Engine::GameObject;

namespace {

// Editor values of the stage switch.
constexpr float SlideSeconds = 0.4f;
constexpr float TransitionCooldownSeconds = 0.2f;
// The machine's frame, a share of the screen around its centre.
constexpr float FrameWidth = 0.9f;
constexpr float FrameHeight = 0.45f;

GameObject& AddSlotMachine(Platform::Engine::Scene& scene, GameObject& stage) {
    auto& machine = SceneDressing::AddPlace(scene, "SlotMachine", &stage);
    auto& frame = scene.CreateObject("Frame", &machine);
    frame.Transform().SetAnchors({(1.0f - FrameWidth) / 2, (1.0f - FrameHeight) / 2},
                                 {(1.0f + FrameWidth) / 2, (1.0f + FrameHeight) / 2});
    frame.Transform().SetSizeDelta({0.0f, 0.0f});
    frame.AddComponent<Platform::Engine::Image>(scene.Services().sprites, "frame");
    SceneDressing::AddPlace(scene, "Reels", &frame);
    return machine;
}

}  // namespace

void BuildGameScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets) {
    wiring.AddInstaller(Installer::SlotMachineInstaller(assets));
    wiring.AddInstaller(Installer::SocialSceneInstaller(assets));
    // The territory content adds SlotMachineMonoInstaller with the territory view.

    SceneDressing::AddBackground(scene, "background");
    auto& stage = SceneDressing::AddPlace(scene, "Stage");
    SceneDressing::AddPlace(scene, "Territory", &stage);  // behind the machine
    auto& machine = AddSlotMachine(scene, stage);
    auto& animator = machine.AddComponent<Platform::Engine::Animator>(SlotMachineStageAnimation::Make(SlideSeconds));
    BuildSocialMenu(scene, wiring, machine);  // the menu buttons of the social screens: content/game/SocialMenuContent

    auto& transition = stage.AddComponent<View::SceneTransition>();
    transition._slotMachineAnimator = &animator;
    transition._slotMachineRect = machine;
    transition._transitionCooldown = TransitionCooldownSeconds;
    wiring.Inject(transition, &View::SceneTransition::Init);
    wiring.AddInjection([&transition](Platform::DI::Container& c) {
        transition._sceneStageTransitionEnded =
            &c.Resolve<Platform::FlowGraph::FlowSignalHub>().Define<View::FlowSignals::SceneStageTransitionEnded>();
    });

    BuildGameTerritory(scene, wiring);  // the territory stage: content/game/TerritoryContent

    SceneDressing::AddPlace(scene, "SpinButton");
    SceneDressing::AddPlace(scene, "Feedback");
    BuildSlotMachine(scene, wiring, assets);  // reels, controls and feedback: content/game/SlotMachineContent
    BuildBrag(scene, wiring);  // the brag buttons on the banners and the brag picture: content/game/BragContent
    // The player, between the coins and the shields, over the settings gear.
    auto& header = SceneDressing::AddTitle(scene, "");
    header.Transform().SetAnchors({0.41f, 0.945f}, {0.61f, 0.985f});
    header.SetFontSize(18.0f);
    SceneHeader::AddTo(header, wiring, SceneHeader::Shows::Player);
    SettingsFlow::AddTo(scene, wiring);  // the gear under the title, and its panel over everything
    NotificationsFlow::AddTo(scene, wiring);  // received attacks and visits, shown as toasts
    SceneDressing::AddSceneSwitch(scene, wiring);
    SoundFlow::AddTo(scene, wiring);  // the scene's sounds and the music
    BuildShop(scene, wiring, assets);  // the shop and the ad button: content/game/ShopContent
    BuildEventScreens(scene, wiring, assets);  // news, revenge, steal spins, leaderboard: content/game/EventScreensContent
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::AskToQuit);
    // The social post event's screen reaches the event through this component.
    auto& torvale = SceneDressing::AddPlace(scene, "Torvale");
    wiring.Inject(torvale.AddComponent<View::Territory::TorvaleView>(), &View::Territory::TorvaleView::Init);
    // Last, so they are drawn over everything: bribes, invites, Facebook, profile.
    BuildSocialScreens(scene, wiring);  // content/game/SocialScreensContent
    TutorialFlow::AddTo(scene, wiring, "Game");  // over everything: the tutorial's hint and held input
}

}  // namespace Vorn::Content
