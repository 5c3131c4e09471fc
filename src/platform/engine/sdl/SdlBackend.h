#pragma once

#include "platform/Result.h"
#include "platform/engine/core/IBackend.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/BackdropCache.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/sdl/FramePacer.h"
#include "platform/engine/sdl/SdlDrawing.h"
#include "platform/engine/sdl/SdlRendererFacts.h"
#include "platform/engine/sdl/SdlSurfacePresenter.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace Vorn::Platform::Engine::Sdl {

class SdlDrawListRenderer;
class SdlGlyphSource;

struct SdlBackendSettings {
    std::string title = "Vorn";
    // The logical screen the game lays out in; the window shows it scaled.
    int width = 540;
    int height = 960;
    // Window size on the desktop (0: the logical size).
    int windowWidth = 0;
    int windowHeight = 0;
    // Frames at the display's rate: the renderer's vsync where it has one that waits, else
    // sleeping out what is left of each 1/60 s. Off, frames follow each other as fast as they are
    // made.
    bool vsync = true;
    SdlDrawing drawing = SdlDrawing::Auto;
    // Whether the window shows every frame; a headless run shows none and draws only the
    // screenshots it saves.
    bool presentFrames = true;
    // Seconds per frame for Engine::Run (0: the real time between frames). Headless runs use a
    // fixed step, so that N frames are the same game time however fast they run.
    double fixedFrameTime = 0.0;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// A real window: each frame's draw list is executed by the SDL2 renderer over textures uploaded
// once (SdlDrawListRenderer), with vsync, where the renderer runs on a GPU. Where it rasterises on
// the CPU (no GPU: Mesa's llvmpipe behind OpenGL, SDL's software renderer) the software painter
// draws the list over its cached backdrop and the window's own surface shows it
// (SdlSurfacePresenter), paced at 60 frames per second; SdlDrawing forces either way, and the
// start-up log says which way was taken and why. SDL2_ttf makes the glyphs. Mouse and touch
// become pointers (mouse 0, fingers from 1), Escape and the Android back key the Escape key, window
// focus and minimising the application's focus and pause, closing the window a quit. F12 asks for
// a screenshot (screenshot-<frame>.png in the working folder).
//
// Works without a display under SDL_VIDEODRIVER=offscreen or dummy (the software painter).
class SdlBackend final : public IBackend {
public:
    // Starts SDL video, opens the window and the font (falling back to the built-in font with a
    // warning). Failures are error values, logged.
    static Result<std::unique_ptr<SdlBackend>> Create(const SdlBackendSettings& settings = {});
    ~SdlBackend() override;

    void PollEvents(Input& input, Application& application) override;
    double FrameTime() override;
    bool PresentsFrames() const override { return _settings.presentFrames; }
    void Present(const DrawList& frame) override;
    int ScreenWidth() const override { return _settings.width; }
    int ScreenHeight() const override { return _settings.height; }
    IGlyphSource& Glyphs() override;
    void OpenUrl(const std::string& url) override;

    // Set when F12 was pressed since the last call.
    bool TakeScreenshotRequest() override;
    bool UsesTrueTypeFont() const { return _ttf != nullptr; }
    // Whether frames go through the SDL renderer (else through the software painter).
    bool UsesRenderer() const { return _listRenderer != nullptr; }
    // The way frames are drawn: the renderer's name and what rasterises behind it
    // ("opengl (llvmpipe ...)"), or "software painter".
    std::string RendererName() const;
    // What the renderer made for the window was, when one was made to choose the way (null
    // otherwise). The facts stay when the software path lets the renderer go again.
    const SdlRendererFacts* RendererFacts() const { return _rendererFacts.get(); }
    // What the window shows now, read back from the renderer or the window surface (for tests
    // and tools).
    Result<Texture> ReadPixels() const;
    // The draw list commands the last frame executed.
    size_t LastCommandCount() const { return _lastCommands; }
    // Rows of the window surface the last frame changed (the software path; 0 on the renderer's).
    int LastRowsSent() const;

    struct Passkey {
        explicit Passkey() = default;
    };
    explicit SdlBackend(Passkey, SdlBackendSettings settings);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    // Makes the renderer (the GPU path) and tells what it is (_rendererFacts; null when none could
    // be made).
    void MakeRenderer();

    SdlBackendSettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> _listRenderer;
    std::string _rendererName;
    std::unique_ptr<SdlRendererFacts> _rendererFacts;
    // The software path: the painter, its cache of each frame's unchanged beginning, and the
    // window surface that shows its frames.
    Painter _painter;
    BackdropCache _backdrop{_painter};
    std::unique_ptr<SdlSurfacePresenter> _surface;
    // The rows the last frame painted over the painter's backdrop.
    SdlSurfacePresenter::Rows _overBackdrop;
    // Set where frames are paced by sleeping rather than by the renderer's vsync.
    std::unique_ptr<FramePacer> _pacer;
    size_t _lastCommands = 0;
    std::unique_ptr<SdlGlyphSource> _ttf;
    BitmapFont _fallbackFont;
    uint64_t _lastCounter = 0;
    bool _screenshotRequested = false;
};

}  // namespace Vorn::Platform::Engine::Sdl
