/*
 * Builds a hidden full-screen page and runs a countdown on it in place of a video. Build makes the
 * widgets and passes them to the component as Parts; Play stores the caller's callback, resets the
 * countdown and shows the page. Update takes the frame time off the countdown and swaps SKIP for
 * CLOSE at zero, and either button leads to End, which hides the page and reports the result. A
 * non-empty _ended marks an ad as running, and Play, Update and End test it first.
 */
#include "platform/services/sheets/AdPlaceholder.h"

#include "platform/engine/ui/BackClosable.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/sheets/SheetWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Vorn::Platform::Services {

using W = SheetWidgets;

AdPlaceholder& AdPlaceholder::Build(Engine::Scene& scene) {
    Parts parts;
    Engine::GameObject& root = W::Area(scene, nullptr, "AdPlaceholder", {0.0f, 0.0f}, {1.0f, 1.0f});
    W::Fill(root, Engine::Color{0.08f, 0.08f, 0.1f, 1.0f}, true);
    Engine::GameObject& screen = W::Area(scene, &root, "Screen", {0.08f, 0.35f}, {0.92f, 0.72f});
    // Where the video would run: a shaded frame with a picture in it.
    screen.AddComponent<Engine::Image>(scene.Services().sprites, "background");
    Engine::GameObject& picture = W::Area(scene, &screen, "Picture", {0.35f, 0.3f}, {0.65f, 0.62f});
    picture.AddComponent<Engine::Image>(scene.Services().sprites, "coins").SetPreserveAspect(true);
    W::Label(scene, W::Area(scene, &screen, "AdTitle", {0.0f, 0.66f}, {1.0f, 0.92f}), "ADVERTISEMENT", 30.0f,
             Engine::Color::White());
    W::Label(scene, W::Area(scene, &screen, "Note", {0.0f, 0.06f}, {1.0f, 0.26f}), "A video would play here", 18.0f,
             Engine::Color{0.75f, 0.75f, 0.8f, 1.0f});
    parts.countdown = &W::Label(scene, W::Area(scene, &root, "Countdown", {0.05f, 0.2f}, {0.95f, 0.28f}), "", 20.0f,
                                Engine::Color::White());
    // SKIP and CLOSE X share one rectangle, so just one of them may be active at a time; Play and
    // Update switch them in pairs.
    parts.skip = &W::MakeButton(scene, W::Area(scene, &root, "Skip", {0.7f, 0.92f}, {0.96f, 0.97f}), "SKIP",
                                Engine::Color{0.3f, 0.3f, 0.35f, 1.0f});
    parts.close = &W::MakeButton(scene, W::Area(scene, &root, "Close", {0.7f, 0.92f}, {0.96f, 0.97f}), "CLOSE X",
                                 W::Accent);
    parts.back = &root.AddComponent<Engine::BackClosable>(parts.skip);
    parts.root = &root;
    root.SetActive(false);
    return root.AddComponent<AdPlaceholder>(parts);
}

AdPlaceholder::AdPlaceholder(Parts parts) : _parts(parts) {
    _onSkip = _parts.skip->Clicked().Subscribe([this] { End(ShowResult::Skipped); });
    _onClose = _parts.close->Clicked().Subscribe([this] { End(ShowResult::Finished); });
}

void AdPlaceholder::Play(std::function<void(ShowResult)> ended) {
    // The refused caller hears Failed at once, and the running ad keeps its own callback and
    // countdown.
    if (_ended) return ended(ShowResult::Failed);  // the service shows one at a time
    _ended = std::move(ended);
    _left = Seconds;
    // No countdown value equals -1, so the ShowLeft call below writes the text even if the last ad
    // stopped on the same second.
    _shownSeconds = -1;
    _parts.skip->GetGameObject().SetActive(true);
    _parts.close->GetGameObject().SetActive(false);
    // The back key follows the visible button: SKIP here, CLOSE X once Update reaches zero.
    _parts.back->Close = _parts.skip;
    ShowLeft();
    _parts.root->SetActive(true);
    _parts.root->SetAsLastSibling();
}

bool AdPlaceholder::IsShown() const { return _parts.root->ActiveSelf(); }

void AdPlaceholder::Update(float frameTime) {
    if (!_ended || _left <= 0.0f) return;
    _left = std::max(0.0f, _left - frameTime);
    if (_left <= 0.0f) {
        // Run to its end: now it can be closed as watched.
        _parts.skip->GetGameObject().SetActive(false);
        _parts.close->GetGameObject().SetActive(true);
        _parts.back->Close = _parts.close;
    }
    ShowLeft();
}

void AdPlaceholder::ShowLeft() {
    // Rounded up, so 4.2 seconds left reads as 5 and the reward text waits for exactly 0.
    const int seconds = static_cast<int>(std::ceil(_left));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    _parts.countdown->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned");
}

void AdPlaceholder::End(ShowResult result) {
    if (!_ended) return;
    _parts.root->SetActive(false);
    // Emptied before the call, so the callback can start another ad through Play without being
    // refused.
    std::exchange(_ended, nullptr)(result);
}

}  // namespace Vorn::Platform::Services
