#pragma once

#include <string>

namespace Vorn::Platform::Engine {

class Application;
class DrawList;
class IGlyphSource;
class Input;

// What the engine needs of the platform it runs on: events, frame timing, a place to show frames
// and a font. The headless back end has no window; the SDL2 back end (src/platform/engine/sdl)
// has one. The engine hands a back end each frame as a draw list; the back end executes it.
class IBackend {
public:
    virtual ~IBackend() = default;

    // Moves the platform's pending events into input (pointer, keys) and the application (focus,
    // pause, quit); called at the start of every frame. Never blocks.
    virtual void PollEvents(Input& input, Application& application) = 0;
    // Seconds since the previous frame, for Engine::Run.
    virtual double FrameTime() = 0;
    // Whether every frame is drawn and shown (a window) or drawing happens only on request.
    virtual bool PresentsFrames() const = 0;
    // Draws and shows a frame; the list is valid during the call only.
    virtual void Present(const DrawList& frame) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual IGlyphSource& Glyphs() = 0;
    // Opens a link outside the game (the desktop browser); headless only records.
    virtual void OpenUrl(const std::string& url) = 0;
    // True once after the user asked for a screenshot (the window's F12 key).
    virtual bool TakeScreenshotRequest() = 0;
};

}  // namespace Vorn::Platform::Engine
