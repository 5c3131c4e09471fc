#include "vorn-web/PageHooks.h"

#include "common/GameRuntime.h"
#include "common/PlatformSheets.h"
#include "common/ShownObject.h"
#include "common/StateReport.h"
#include "controller/PaylineTargetController.h"
#include "controller/TutorialController.h"
#include "model/ITargetData.h"
#include "model/Payline.h"
#include "model/api/ILogin.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/web/WebBackend.h"
#include "platform/services/sheets/FacebookLoginDialog.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/slot_machine/SymbolObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/json/Record.h"
#include "tables/ComboCategories.h"
#include "tables/ComboValues.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace Vorn::Apps::Web {

namespace {

// The page's hooks reach the one game of the page through this: the browser calls the exported
// functions below without any context of ours.
PageHooks* ThePage = nullptr;

EM_JS(void, vorn_page_frame_done, (double frame, double startMs, double endMs), {
    vornPage.frameDone(frame, startMs, endMs);
});

EM_JS(void, vorn_page_renderer, (const char* renderer), {
    vornPage.setRenderer(UTF8ToString(renderer));
});

// The game quit (the player said yes to the quit question): the page leaves the game.
EM_JS(void, vorn_page_quit, (), {
    vornPage.quit();
});

// Whether the game takes typed text now: the page then brings up a phone's keyboard on a tap.
EM_JS(void, vorn_page_text_wanted, (int wanted), {
    vornPage.setTextWanted(wanted !== 0);
});

}  // namespace

PageHooks::PageHooks(GameRuntime& runtime, Platform::Engine::Web::WebBackend& backend,
                     Platform::ManualClock* virtualClock, uint64_t maxFrames)
    : _runtime(runtime), _backend(backend), _virtualClock(virtualClock), _maxFrames(maxFrames) {
    if (_virtualClock) _clockStartMs = _virtualClock->NowMilliseconds();
    _answer.reserve(1024);
}

void PageHooks::RunInBrowser() {
    ThePage = this;
    vorn_page_renderer(_backend.RendererName());
    // 0 frames per second: the browser's requestAnimationFrame paces the loop; simulating an
    // endless loop keeps this function's caller, and what it built, where they are.
    emscripten_set_main_loop_arg(&PageHooks::Frame, this, 0, 1);
    __builtin_unreachable();
}

void PageHooks::Frame(void* self) { static_cast<PageHooks*>(self)->RunFrame(); }

void PageHooks::RunFrame() {
    const double start = emscripten_get_now();
    const double step = _backend.FrameTime();
    if (_virtualClock) {
        // Summed in seconds and rounded once, so that 1/60 s steps do not drift.
        _stepped += step;
        _virtualClock->Set(_clockStartMs + static_cast<int64_t>(_stepped * 1000.0 + 0.5));
    }
    _runtime.Engine().RunFrame(step);
    ++_frames;
    auto* sheets = _runtime.Sheets();
    const bool textWanted = sheets && sheets->FacebookLogin().IsShown();
    if (textWanted != _textWanted) {
        _textWanted = textWanted;
        vorn_page_text_wanted(textWanted ? 1 : 0);
    }
    vorn_page_frame_done(static_cast<double>(_frames), start, emscripten_get_now());
    // A page cannot close itself: it stops the game and goes back to where the player came from.
    if (_runtime.Engine().App().IsQuitRequested()) {
        emscripten_cancel_main_loop();
        vorn_page_quit();
        return;
    }
    // The last frame stays shown; the hooks still answer.
    if (_maxFrames > 0 && _frames >= _maxFrames) emscripten_cancel_main_loop();
}

const std::string& PageHooks::StateJson() {
    auto& scenes = _runtime.Engine().Scenes();
    auto& app = _runtime.AppContainer();
    nlohmann::ordered_json state;
    state["scene"] = scenes.ActiveSceneName();
    const auto resources = ResourceState(app);
    state["coins"] = resources["coins"];
    state["energy"] = resources["energy"];
    state["shields"] = resources["shields"];
    const auto& userId = app.Resolve<Model::Api::ILogin>().UserId();
    state["userId"] = userId ? nlohmann::ordered_json(*userId) : nlohmann::ordered_json(nullptr);
    state["tutorialStep"] = app.Resolve<Controller::TutorialController>().Step();
    state["frame"] = _frames;

    nlohmann::ordered_json reels;
    View::SlotMachine::SlotMachine* machine = nullptr;
    if (!scenes.IsLoadPending() && scenes.ActiveSceneName() == "Game")
        machine = scenes.ActiveScene().FindComponent<View::SlotMachine::SlotMachine>();
    reels["spinning"] = machine && machine->IsSpinning();
    auto shown = nlohmann::ordered_json::array();
    if (machine)
        for (const auto* reel : machine->Reels()) {
            const auto* symbol = reel ? reel->PaylineSymbol() : nullptr;
            shown.push_back(symbol && symbol->Sprite() ? nlohmann::ordered_json(symbol->Sprite()->Name())
                                                      : nlohmann::ordered_json(nullptr));
        }
    reels["shown"] = std::move(shown);
    const auto& last = app.Resolve<Model::Payline>().LastCombination();
    if (last.Left.empty() && last.Middle.empty() && last.Right.empty())
        reels["result"] = nullptr;
    else
        reels["result"] = {last.Left, last.Middle, last.Right};
    state["reels"] = std::move(reels);
    const auto& target = app.Resolve<Model::ITargetData>();
    state["target"] = target.Id().empty()
                          ? nlohmann::ordered_json(nullptr)
                          : nlohmann::ordered_json{{"id", target.Id()}, {"isNPC", target.IsNPC()}, {"name", target.Name()}};
    _answer = state.dump();
    return _answer;
}

const std::string& PageHooks::QueueJson(const std::string& category, const std::string& amount) {
    const auto parsedCategory = Json::ParseEnum<Tables::ComboCategories>(category);
    const auto parsedAmount = Json::ParseEnum<Tables::ComboValues>(amount);
    if (!parsedCategory || !parsedAmount) {
        _answer = nlohmann::ordered_json{{"error", "no combination " + category + " " + amount}}.dump();
        return _answer;
    }
    auto& app = _runtime.AppContainer();
    app.Resolve<Controller::PaylineTargetController>().SetQueuedCombination(
        Controller::TargetCombo{*parsedCategory, false, *parsedAmount});
    const auto& queued = app.Resolve<Model::Payline>().QueuedCombination();
    _answer = nlohmann::ordered_json{queued.Left, queued.Middle, queued.Right}.dump();
    return _answer;
}

const std::string& PageHooks::TutorialJson(int step) {
    auto& tutorial = _runtime.AppContainer().Resolve<Controller::TutorialController>();
    if (step >= 0) tutorial.SetStep(step);
    _answer = std::to_string(tutorial.Step());
    return _answer;
}

void PageHooks::SetHidden(bool hidden) { _runtime.SetSoundPaused(hidden); }

const std::string& PageHooks::WidgetJson(const std::string& name) {
    auto& scenes = _runtime.Engine().Scenes();
    // The platform's sheets (the login dialog, the purchase sheet) lie over the scene.
    const Platform::Engine::GameObject* object = FindShown(scenes.PersistentScene(), name);
    if (!object && !scenes.IsLoadPending()) object = FindShown(scenes.ActiveScene(), name);
    if (!object) {
        _answer = "null";
        return _answer;
    }
    // World coordinates of the 540 x 960 screen, y up; the page turns them into its own pixels.
    const auto bounds = object->Transform().WorldBounds();
    _answer = nlohmann::ordered_json{bounds.x, bounds.y, bounds.width, bounds.height}.dump();
    return _answer;
}

}  // namespace Vorn::Apps::Web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vorn_state() {
    auto* page = Vorn::Apps::Web::ThePage;
    return page ? page->StateJson().c_str() : "null";
}

// The page hidden or shown again: the sound stops at once (a hidden page runs no frames).
EMSCRIPTEN_KEEPALIVE void vorn_set_hidden(int hidden) {
    if (auto* page = Vorn::Apps::Web::ThePage) page->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE const char* vorn_queue(const char* category, const char* amount) {
    auto* page = Vorn::Apps::Web::ThePage;
    return page && category && amount ? page->QueueJson(category, amount).c_str() : "null";
}

EMSCRIPTEN_KEEPALIVE const char* vorn_tutorial(int step) {
    auto* page = Vorn::Apps::Web::ThePage;
    return page ? page->TutorialJson(step).c_str() : "null";
}

EMSCRIPTEN_KEEPALIVE const char* vorn_widget(const char* name) {
    auto* page = Vorn::Apps::Web::ThePage;
    return page && name ? page->WidgetJson(name).c_str() : "null";
}

}
