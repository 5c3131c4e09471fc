#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Platform {
class ManualClock;
}
namespace Vorn::Platform::Engine::Web {
class WebBackend;
}
namespace Vorn::Apps {
class GameRuntime;
}

namespace Vorn::Apps::Web {

// The page's side of the running game: the frame loop on the browser's animation frames, and what
// window.vorn asks of the game (web/vorn-page.js calls the exported functions of PageHooks.cpp).
// One per page; it must live as long as the page runs frames.
class PageHooks {
public:
    // virtualClock: the device clock of a run with a start time, moved by each frame's step; null
    // on the system clock. maxFrames: frames to run before the loop stops (0: no end).
    PageHooks(GameRuntime& runtime, Platform::Engine::Web::WebBackend& backend, Platform::ManualClock* virtualClock,
              uint64_t maxFrames);
    PageHooks(const PageHooks&) = delete;
    PageHooks& operator=(const PageHooks&) = delete;

    // Hands the frames to the browser (requestAnimationFrame) and does not return: the objects
    // of the caller's frame stay as they are while the browser runs the loop.
    [[noreturn]] void RunInBrowser();

    // JSON texts for window.vorn, valid until the next call.
    const std::string& StateJson();
    const std::string& WidgetJson(const std::string& name);
    // The next spin lands on this combination (category and amount named as the data assets name
    // them), as the automation tool's "queue"; answers its three symbols or {"error": why}.
    const std::string& QueueJson(const std::string& category, const std::string& amount);
    // Sets the tutorial's step (30: complete), as the automation tool's "tutorial"; answers the step.
    const std::string& TutorialJson(int step);
    // The page hidden or shown (its visibility), beside the application's pause in the next frame.
    void SetHidden(bool hidden);

private:
    static void Frame(void* self);
    void RunFrame();

    GameRuntime& _runtime;
    Platform::Engine::Web::WebBackend& _backend;
    Platform::ManualClock* _virtualClock;
    int64_t _clockStartMs = 0;
    double _stepped = 0.0;
    uint64_t _maxFrames;
    uint64_t _frames = 0;
    bool _textWanted = false;
    std::string _answer;
};

}  // namespace Vorn::Apps::Web
