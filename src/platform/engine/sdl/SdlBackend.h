#pragma once

#include "platform/Result.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/IBackend.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Vorn::Platform::Engine::Sdl {

class SdlGlyphSource;

struct SdlBackendSettings {
    std::string title = "Vorn";
    // The logical screen the game lays out in; the window shows it scaled.
    int width = 540;
    int height = 960;
    // Window size on the desktop (0: the logical size).
    int windowWidth = 0;
    int windowHeight = 0;
    bool vsync = true;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// A real window: the SDL2 renderer shows the engine's frame (drawn by the shared software
// renderer) as a streaming texture, SDL2_ttf draws the text. Mouse and touch become pointers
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
    bool PresentsFrames() const override { return true; }
    void Present(const Texture& frame) override;
    int ScreenWidth() const override { return _settings.width; }
    int ScreenHeight() const override { return _settings.height; }
    IGlyphSource& Glyphs() override;
    void OpenUrl(const std::string& url) override;

    // Set when F12 was pressed since the last call.
    bool TakeScreenshotRequest() override;
    bool UsesTrueTypeFont() const { return _ttf != nullptr; }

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
    std::unique_ptr<SdlGlyphSource> _ttf;
    BitmapFont _fallbackFont;
    uint64_t _lastCounter = 0;
    bool _screenshotRequested = false;
};

}  // namespace Vorn::Platform::Engine::Sdl
