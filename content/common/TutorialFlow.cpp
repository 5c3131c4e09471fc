#include "common/TutorialFlow.h"

#include "common/TutorialInputMask.h"

#include "controller/PaylineTargetController.h"
#include "vocabulary/TargetCombo.h"
#include "controller/TutorialController.h"
#include "common/Widgets.h"
#include "installer/SceneWiring.h"
#include "model/Tutorial.h"
#include "model/TutorialMode.h"
#include "platform/di/Container.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "platform/json/Record.h"
#include "platform/signals/SignalHub.h"
#include "signals/SlotMachineStoppedSpinning.h"
#include "signals/TerritoryUpdate.h"
#include "signals/TutorialStepSet.h"
#include "tables/TutorialScript.h"
#include "view/SceneStage.h"
#include "view/flow_graph/signals/SceneStageTransitionEnded.h"
#include "view/ui/SpinButton.h"

#include <algorithm>
#include <functional>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using W = Widgets;

namespace {

constexpr std::string_view NextWidget = "TutorialNext";
constexpr float MarkerMargin = 8.0f;  // pixels the marker stands out around the widget

bool NameMatches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(std::string_view(pattern).substr(0, pattern.size() - 1));
    return name == pattern;
}

void Place(GameObject& object, float x, float y, float width, float height) {
    auto& rect = object.Transform();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({std::max(0.0f, width), std::max(0.0f, height)});
}

}  // namespace

void TutorialFlow::AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, std::string sceneName) {
    Parts parts;
    GameObject& overlay = W::Area(scene, nullptr, "Tutorial", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.overlay = &overlay;
    for (size_t i = 0; i < parts.blockers.size(); ++i) {
        GameObject& blocker = scene.CreateObject("Block" + std::to_string(i), &overlay);
        // Dims what the step does not ask for; the mask below catches the taps.
        W::Picture(blocker, "white", false).SetColor(Platform::Engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
        parts.blockers[i] = &blocker;
    }
    GameObject& mask = W::Area(scene, &overlay, "Mask", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.mask = &mask;
    GameObject& marker = scene.CreateObject("Marker", &overlay);
    W::Picture(marker, "glow");
    parts.marker = &marker;
    GameObject& hint = W::Area(scene, &overlay, "TutorialHint", {0.06f, 0.6f}, {0.94f, 0.76f});
    W::Picture(hint, "white", true).SetColor(Platform::Engine::Color::FromBytes(24, 30, 52, 255));
    parts.hintText = &W::Label(scene, W::Area(scene, &hint, "Text", {0.04f, 0.34f}, {0.96f, 0.96f}), "", 18.0f,
                               Platform::Engine::Color::FromBytes(255, 236, 170));
    GameObject& next = W::Area(scene, &hint, std::string(NextWidget), {0.36f, 0.05f}, {0.64f, 0.3f});
    W::MakeButton(scene, next, "OK", 18.0f);
    parts.next = &next;
    parts.hint = &hint;
    overlay.SetActive(false);

    // The flow sits beside the overlay, which it shows and hides.
    GameObject& flow = scene.CreateObject("TutorialFlow");
    wiring.AddInjection([&flow, parts, sceneName = std::move(sceneName)](Platform::DI::Container& c) {
        flow.AddComponent<TutorialFlow>(
            c.Resolve<Platform::FlowGraph::FlowSignalHub>(), c.Resolve<Platform::Signals::SignalHub>(),
            c.Resolve<const Tables::TutorialScript>(), c.Resolve<Model::TutorialMode>(), c.Resolve<Model::Tutorial>(),
            c.Resolve<Controller::TutorialController>(), c.Resolve<Controller::PaylineTargetController>(), sceneName,
            parts);
    });
}

TutorialFlow::TutorialFlow(Platform::FlowGraph::FlowSignalHub& hub, Platform::Signals::SignalHub& signalBus,
                           const Tables::TutorialScript& script, const Model::TutorialMode& mode,
                           Model::Tutorial& tutorial, Controller::TutorialController& controller,
                           Controller::PaylineTargetController& payline, std::string sceneName, Parts parts)
    : Flow(hub), _signalBus(signalBus), _script(script), _mode(mode), _payline(payline),
      _sceneName(std::move(sceneName)), _parts(parts) {
    Platform::FlowGraph::RequiredParts("TutorialFlow")
        .Need("overlay", _parts.overlay)
        .Need("blockers", _parts.blockers)
        .Need("mask", _parts.mask)
        .Need("marker", _parts.marker)
        .Need("hint", _parts.hint)
        .Need("hintText", _parts.hintText)
        .Need("next", _parts.next)
        .Check();
    _tutorial.Init(tutorial, controller);
    _parts.mask->AddComponent<TutorialInputMask>([this](Vector2 at) { return InHole(at); });
}

bool TutorialFlow::InHole(Vector2 at) const {
    if (!_shown) return false;
    for (GameObject* widget : _widgets)
        if (widget->ActiveInHierarchy() && widget->Transform().ContainsWorldPoint(at)) return true;
    return false;
}

void TutorialFlow::Awake() {
    if (!_mode.Guided()) return;
    auto advanceOn = [this](std::string_view until) {
        return [this, until] {
            if (_shown && _shown->Until == until) Advance(*_shown);
        };
    };
    _connections.push_back(_signalBus.Subscribe<Signals::TutorialStepSet>([this] { Show(); }));
    _connections.push_back(_signalBus.Subscribe<Signals::SlotMachineStoppedSpinning>(advanceOn("SpinStopped")));
    _connections.push_back(_signalBus.Subscribe<Signals::TerritoryUpdate>(advanceOn("Upgraded")));
    if (_sceneName == "Attack" || _sceneName == "Raid")
        OnGlobal(_sceneName == "Raid" ? "RaidShot" : "AttackShot", [this](const Platform::FlowGraph::SignalEvent&) {
            if (!_shown || _shown->Until != "Shot") return;
            if (++_shots >= _shown->Argument[0] - '0') Advance(*_shown);
        });
    if (_sceneName == "Game")
        OnGlobal("SceneStageTransitionEnded", [this](const Platform::FlowGraph::SignalEvent& event) {
            const auto* ended = event.Payload<View::FlowSignals::SceneStageTransitionEnded>();
            if (_shown && _shown->Until == "Stage" && ended && Json::EnumName(ended->stage) == _shown->Argument)
                Advance(*_shown);
        });
}

void TutorialFlow::Start() {
    if (!_mode.Guided() || _script.Steps.empty()) return;
    _started = true;
    const int32_t step = _tutorial.CurrentStep();
    if (step >= Controller::TutorialController::TutorialCompletedStep) return Show();
    // A step the script does not hold (an older script's) goes on with the next one it holds.
    const Tables::TutorialStep* entry = nullptr;
    for (const auto& candidate : _script.Steps)
        if (candidate.Step >= step) {
            entry = &candidate;
            break;
        }
    if (!entry) return _tutorial.SetStep(Controller::TutorialController::TutorialCompletedStep);
    // Back on the machine with a step of the attack or raid (the application ended during it): the
    // spin that opens it plays again.
    if (entry->Scene != _sceneName && _sceneName == "Game") {
        const Tables::TutorialStep* back = nullptr;
        for (const auto& candidate : _script.Steps) {
            if (&candidate == entry) break;
            if (candidate.Scene == _sceneName) back = &candidate;
        }
        if (back) entry = back;
    }
    if (entry->Step != step) return _tutorial.SetStep(entry->Step);  // shows it through TutorialStepSet
    Show();
}

void TutorialFlow::Show() {
    if (!_started) return;
    _clicks.clear();
    _shots = 0;
    _tapped = false;
    const int32_t step = _tutorial.CurrentStep();
    const bool running = step < Controller::TutorialController::TutorialCompletedStep;
    EnableAutoSpin(!running);
    if (!running) {
        _shown = nullptr;
        _parts.overlay->SetActive(false);
        return;
    }
    const Tables::TutorialStep* entry = _script.Find(step);
    _shown = entry && entry->Scene == _sceneName ? entry : nullptr;
    // Found once per step: the frames after only look whether each is shown (nothing allocated).
    _widgets = _shown ? Widgets(_shown->Widget) : std::vector<GameObject*>{};
    _parts.overlay->SetActive(true);
    // Over what the scene has added since it was built; a question the back key opens later (quit)
    // goes over it in turn.
    _parts.overlay->SetAsLastSibling();
    _parts.hint->SetActive(_shown != nullptr);
    _parts.marker->SetActive(_shown != nullptr);
    if (!_shown) {
        PlaceHole();  // the step plays in another scene: every tap here is held
        return;
    }
    _parts.hintText->SetText(_shown->Text);
    const bool ownButton = _shown->Widget == NextWidget;
    _parts.next->SetActive(ownButton);
    // The text takes the whole panel unless the panel's OK button sits under it.
    if (auto* area = _parts.hintText->GetGameObject().Parent())
        area->Transform().SetAnchors({0.04f, ownButton ? 0.34f : 0.04f}, {0.96f, 0.96f});
    if (!_shown->QueueCategory.empty() && _queuedFor != _shown->Step) {
        const auto category = Json::ParseEnum<Tables::ComboCategories>(_shown->QueueCategory);
        const auto amount = Json::ParseEnum<Tables::ComboValues>(_shown->QueueAmount);
        if (category && amount) {
            _payline.SetQueuedCombination(Controller::TargetCombo{*category, false, *amount});
            _queuedFor = _shown->Step;
        }
    }
    if (_shown->Until == "Tap") {
        const Tables::TutorialStep& shown = *_shown;
        for (GameObject* widget : _widgets)
            if (auto* button = widget->GetComponentInChildren<Platform::Engine::Button>())
                // The step moves on after the click has reached every listener (the attack's close).
                _clicks.push_back(button->Clicked().Subscribe([this, &shown] {
                    if (_shown == &shown) _tapped = true;
                }));
    }
    PlaceHole();
}

void TutorialFlow::LateUpdate(float) {
    if (!_parts.overlay->ActiveSelf()) return;
    if (_tapped && _shown) return Advance(*_shown);
    PlaceHole();
}

void TutorialFlow::Advance(const Tables::TutorialStep& step) {
    _tapped = false;
    const Tables::TutorialStep* next = _script.After(step);
    _tutorial.SetStep(next ? next->Step : Controller::TutorialController::TutorialCompletedStep);
}

std::vector<GameObject*> TutorialFlow::Widgets(const std::string& name) const {
    std::vector<GameObject*> found;
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        if (object.IsDestroyed() || &object == _parts.overlay || &object == &GetGameObject()) return;
        if (NameMatches(name, object.Name())) found.push_back(&object);
        for (size_t i = 0; i < object.ChildCount(); ++i) visit(object.Child(i));
    };
    if (name == NextWidget) {
        found.push_back(_parts.next);
        return found;
    }
    const auto& scene = GetGameObject().GetScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) visit(scene.Root(i));
    // A place named after the widget it holds (the "SpinButton" place around the spin button)
    // is not the widget: of a name found inside itself, only the innermost counts.
    std::erase_if(found, [&found](GameObject* outer) {
        return std::any_of(found.begin(), found.end(), [outer](GameObject* inner) {
            for (GameObject* up = inner->Parent(); up; up = up->Parent())
                if (up == outer) return true;
            return false;
        });
    });
    return found;
}

void TutorialFlow::PlaceHole() {
    const auto& screen = GetGameObject().GetScene().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    auto bounds = [this](float& x0, float& y0, float& x1, float& y1) {
        bool any = false;
        for (GameObject* widget : _widgets) {
            if (!widget->ActiveInHierarchy()) continue;
            const auto rect = widget->Transform().WorldBounds();
            x0 = any ? std::min(x0, rect.XMin()) : rect.XMin();
            y0 = any ? std::min(y0, rect.YMin()) : rect.YMin();
            x1 = any ? std::max(x1, rect.XMax()) : rect.XMax();
            y1 = any ? std::max(y1, rect.YMax()) : rect.YMax();
            any = true;
        }
        return any;
    };
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The hint first, as the hole may be its own OK button: it stays clear of the widget, above
    // one in the lower half of the screen and below one in the upper half. A hint with its own
    // button sits above the reels' middle row too, so that the win it speaks of stays in sight.
    if (_shown) {
        float top = 0;
        const bool own = _shown->Widget == NextWidget;
        const bool low = own || !bounds(x0, y0, x1, top) || (y0 + top) * 0.5f < height * 0.5f;
        const float bottom = low ? 0.6f : 0.22f;
        _parts.hint->Transform().SetAnchors({0.06f, bottom}, {0.94f, bottom + 0.16f});
    }
    // The hole: the bounds of every shown widget of the step; without one every tap is held.
    const bool any = _shown && bounds(x0, y0, x1, y1);
    if (!any) x0 = x1 = y0 = y1 = 0;
    x0 = std::clamp(x0, 0.0f, width), x1 = std::clamp(x1, 0.0f, width);
    y0 = std::clamp(y0, 0.0f, height), y1 = std::clamp(y1, 0.0f, height);
    if (any) {
        Place(*_parts.blockers[0], 0, 0, width, y0);
        Place(*_parts.blockers[1], 0, y1, width, height - y1);
        Place(*_parts.blockers[2], 0, y0, x0, y1 - y0);
        Place(*_parts.blockers[3], x1, y0, width - x1, y1 - y0);
        Place(*_parts.marker, x0 - MarkerMargin, y0 - MarkerMargin, x1 - x0 + 2 * MarkerMargin,
              y1 - y0 + 2 * MarkerMargin);
    } else {
        Place(*_parts.blockers[0], 0, 0, width, height);
        for (size_t i = 1; i < _parts.blockers.size(); ++i) Place(*_parts.blockers[i], 0, 0, 0, 0);
    }
    _parts.marker->SetActive(any);
}

void TutorialFlow::EnableAutoSpin(bool enabled) {
    // A held SPIN would turn into auto-spin and spin past the script's steps.
    if (auto* spin = GetGameObject().GetScene().FindComponent<View::UI::SpinButton>()) spin->SetAutoSpinEnabled(enabled);
}

}  // namespace Vorn::Content
