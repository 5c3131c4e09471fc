/*
 * Decides what one press of the back key does. BackButtonQuit is given the BackPressed signal and
 * the flow listens for it; repeats from a held key are dropped, then the topmost open panel gets
 * the press, and only if there is none does the scene's own Action run. The quit question is
 * itself such a panel, so a second press answers it rather than asking again. Once quitting has
 * begun, further presses are ignored.
 */
#include "common/BackKeyFlow.h"

#include "common/Widgets.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/BackClosable.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/SceneStage.h"
#include "view/SceneTransition.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/SceneTransitionHandlerView.h"
#include "view/attack/AttackClose.h"
#include "view/ui/BackButtonQuit.h"
#include "view/ui/MenuScreen.h"

#include <functional>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::FlowGraph::FlowSignalHub;
using W = Widgets;

namespace {

BackKeyFlow::Question BuildQuestion(Platform::Engine::Scene& scene) {
    BackKeyFlow::Question question;
    GameObject& panel = W::Area(scene, nullptr, "QuitQuestion", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Dims the game and catches every tap beside the two answers.
    W::Picture(panel, "white", true).SetColor(Platform::Engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& box = W::Area(scene, &panel, "Box", {0.1f, 0.4f}, {0.9f, 0.6f});
    W::Picture(box, "white", true).SetColor(Platform::Engine::Color::FromBytes(24, 30, 52, 255));
    W::Label(scene, W::Area(scene, &box, "Text", {0.0f, 0.55f}, {1.0f, 0.95f}), "Quit the game?", 28.0f);
    question.yes = &W::MakeButton(scene, W::Area(scene, &box, "Yes", {0.08f, 0.1f}, {0.46f, 0.45f}), "YES", 22.0f);
    question.no = &W::MakeButton(scene, W::Area(scene, &box, "No", {0.54f, 0.1f}, {0.92f, 0.45f}), "NO", 22.0f);
    panel.AddComponent<Platform::Engine::BackClosable>(question.no);  // the back key answers NO
    panel.SetActive(false);
    question.panel = &panel;
    return question;
}

// The topmost shown panel of the scene that the back key closes, by drawing order.
GameObject* TopmostClosable(const Platform::Engine::Scene& scene) {
    // Parents are visited before their children and siblings in order, so each later match lies
    // above the earlier ones and the last one wins. A hidden or destroyed object is skipped with
    // everything under it.
    GameObject* top = nullptr;
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        if (object.GetComponent<Platform::Engine::BackClosable>()) top = &object;
        // A MenuScreen may be active without being open, so it must also report that it is open.
        if (auto* screen = object.GetComponent<View::UI::MenuScreen>(); screen && screen->IsOpen()) top = &object;
        for (size_t i = 0; i < object.ChildCount(); ++i) visit(object.Child(i));
    };
    for (size_t i = 0; i < scene.RootCount(); ++i) visit(scene.Root(i));
    return top;
}

}  // namespace

void BackKeyFlow::AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Action action) {
    auto& object = scene.CreateObject("BackKey");
    auto& backKey = object.AddComponent<View::UI::BackButtonQuit>();
    // The other actions get an empty Question, whose null buttons Awake skips. The panel's
    // pointers are copied into the injection below.
    const Question question = action == Action::AskToQuit ? BuildQuestion(scene) : Question{};
    // The signal lives on the app-wide flow-graph hub, which the scene reaches through its
    // container; the scene is still being built here, so the flow wakes with the rest of it.
    wiring.AddInjection([&scene, &object, &backKey, action, question](Platform::DI::Container& c) {
        auto& hub = c.Resolve<FlowSignalHub>();
        auto& backPressed = hub.Define("BackPressed");
        backKey.Signal = &backPressed;
        object.AddComponent<BackKeyFlow>(hub, backPressed, action, scene.FindComponent<SceneTransitionHandlerView>(),
                                         question);
    });
}

BackKeyFlow::BackKeyFlow(FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& backPressed, Action action,
                         Optional<SceneTransitionHandlerView> scenes, Question question)
    : Flow(hub), _backPressed(backPressed), _action(action), _scenes(scenes), _question(question) {
    // Only the parts the chosen action relies on are demanded: BackToGame uses the scene handler
    // with no null test of its own.
    if (_action == Action::BackToGame)
        Platform::FlowGraph::RequiredParts("BackKeyFlow").Need("scenes", _scenes).Check();
    if (_action == Action::AskToQuit)
        Platform::FlowGraph::RequiredParts("BackKeyFlow")
            .Need("question.panel", _question.panel)
            .Need("question.yes", _question.yes)
            .Need("question.no", _question.no)
            .Check();
}

void BackKeyFlow::Awake() {
    // If the key is already down as the scene wakes, that press belongs to the scene before.
    // Noting the frame makes its repeats count as the same hold.
    if (Services().input.GetKey(Platform::Engine::KeyCode::Escape)) _lastRaiseFrame = Services().time.FrameCount();
    OnGlobal(_backPressed, [this](const Platform::FlowGraph::SignalEvent&) { OnBackPressed(); });
    if (_question.yes) _onYes = _question.yes->Clicked().Subscribe([this] { Quit(); });
    if (_question.no)
        _onNo = _question.no->Clicked().Subscribe([this] {
            if (_question.panel) _question.panel->SetActive(false);
        });
}

void BackKeyFlow::OnBackPressed() {
    const uint64_t frame = Services().time.FrameCount();
    // Raises in the same or the next frame belong to one hold. After a raise in frame 100, one in
    // 101 is dropped and moves the mark to 101, so holding on stays silent; a new press in frame
    // 140 is 39 frames away and counts. The mark must therefore be updated before the return
    // below.
    const bool sameHold = _lastRaiseFrame && frame - *_lastRaiseFrame <= 1;
    _lastRaiseFrame = frame;
    if (sameHold || _closing) return;
    if (CloseTopmostPanel()) return;

    switch (_action) {
        case Action::CloseApp: Quit(); break;
        case Action::BackToGame: _scenes->SwitchToScene(Controller::Scenes::Game); break;
        case Action::AskToQuit: AskToQuit(); break;
        case Action::CloseWhenAllowed: CloseWhenAllowed(); break;
    }
}

bool BackKeyFlow::CloseTopmostPanel() {
    const auto& scenes = Services().scenes;
    // The platform's own sheets are drawn over the game: they go first.
    GameObject* top = TopmostClosable(scenes.PersistentScene());
    if (!top) top = TopmostClosable(GetGameObject().GetScene());
    if (!top) return false;
    // Closing goes through the panel's own button where there is one, so that the key does just
    // what a tap would. BackClosable is tried first if an object has both components.
    if (auto* closable = top->GetComponent<Platform::Engine::BackClosable>()) {
        if (closable->Close) closable->Close->Click();
    } else if (auto* screen = top->GetComponent<View::UI::MenuScreen>()) {
        // Falls back to closing the screen directly when it has no button or the click is not
        // accepted.
        if (!screen->CloseButton || !screen->CloseButton->Click()) screen->Close();
    }
    return true;  // a panel that cannot close now still keeps the key from what lies under it
}

void BackKeyFlow::AskToQuit() {
    auto& scene = GetGameObject().GetScene();
    // In a scene with stages, the first press only leads back to the slot machine; the question
    // comes on a later press, once that stage is reached and no switch is running. A scene without
    // stages asks straight away.
    if (auto* stages = scene.FindComponent<View::SceneTransition>();
        stages && (stages->CurrentStage() != View::SceneStage::SlotMachine || stages->IsInTransition())) {
        stages->TransitionToStage(View::SceneStage::SlotMachine);  // refused while a switch runs
        return;
    }
    if (!_question.panel) return Quit();
    _question.panel->SetActive(true);
    _question.panel->SetAsLastSibling();  // over everything, the tutorial's hint included
}

void BackKeyFlow::CloseWhenAllowed() {
    auto* close = GetGameObject().GetScene().FindComponent<View::Attack::AttackClose>();
    // Being found is not enough: the component exists from the start, under a result panel that is
    // hidden until the result is shown.
    if (!close || !close->GetGameObject().ActiveInHierarchy()) return;  // the shots are not over
    if (auto* button = close->GetGameObject().GetComponent<Platform::Engine::Button>()) button->Click();
}

void BackKeyFlow::Quit() {
    if (_closing) return;
    // Set before the call, so that neither YES nor another press can close the app a second time.
    _closing = true;
    View::UI::BackButtonQuit::CloseApp(Services().android);
}

}  // namespace Vorn::Content
