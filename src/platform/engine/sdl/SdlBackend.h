#pragma once

#include "platform/Result.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/IBackend.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Vorn::Platform::Engine::Sdl {

class SdlDrawListRenderer;
class SdlGlyphSource;

// How the window draws its frames' draw lists.
enum class SdlDrawing {
    // The SDL renderer when it is accelerated, else the software painter.
    Auto,
    // Always the SDL renderer (SDL's own software renderer where there is no GPU).
    Renderer,
    // The software painter into a streaming texture.
    Painter,
};

struct SdlBackendSettings {
    std::string title = "Vorn";
    // The logical screen the game lays out in; the window shows it scaled.
    int width = 540;
    int height = 960;
    // Window size on the desktop (0: the logical size).
    int windowWidth = 0;
    int windowHeight = 0;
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
// once (SdlDrawListRenderer), with vsync; without an accelerated renderer the software painter
// draws the list into a streaming texture instead. SDL2_ttf makes the glyphs. Mouse and touch become pointers
// (mouse 0, fingers from 1), Escape and the Android back key the Escape key, window focus and
// minimising the application's focus and pause, closing the window a quit. F12 asks for a
// screenshot (screenshot-<frame>.png in the working folder).
//
// Works without a display under SDL_VIDEODRIVER=offscreen or dummy (software renderer).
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
    // The renderer's name ("opengl", "software", ...).
    std::string RendererName() const;
    // What the window shows now, read back from the renderer (for tests and tools).
    Result<Texture> ReadPixels() const;
    // The draw list commands the last frame executed.
    size_t LastCommandCount() const { return _lastCommands; }

    struct Passkey {
        explicit Passkey() = default;
    };
    explicit SdlBackend(Passkey, SdlBackendSettings settings);

private:
    Vector2 ToScreen(float windowX, float windowY) const;

    SdlBackendSettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    std::unique_ptr<SdlDrawListRenderer> _listRenderer;
    Painter _painter;
    Texture _frame;
    size_t _lastCommands = 0;
    std::unique_ptr<SdlGlyphSource> _ttf;
    BitmapFont _fallbackFont;
    uint64_t _lastCounter = 0;
    bool _screenshotRequested = false;
};

}  // namespace Vorn::Platform::Engine::Sdl
