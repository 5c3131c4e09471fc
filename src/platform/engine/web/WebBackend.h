#pragma once

#include "platform/Result.h"
#include "platform/engine/core/IBackend.h"
#include "platform/engine/render/BackdropCache.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine::Web {

class TrueTypeGlyphSource;
class WebGlDrawListRenderer;

// How the page draws its frames.
enum class WebDrawing { Auto, WebGl, Canvas };

struct WebBackendSettings {
    int width = 540;
    int height = 960;
    std::string canvasSelector = "#canvas";
    // Preloaded into the module's files from the desktop's own font, so text looks as in the window.
    std::string fontPath = "/fonts/DejaVuSans.ttf";
    // Seconds each frame steps (repeatable runs); 0: the time between animation frames.
    double fixedFrameTime = 0.0;
    WebDrawing drawing = WebDrawing::Auto;
};

// The engine's back end in a browser page. The page's script (web/vorn-page.js) owns the canvas:
// it fits it to the viewport (letterboxed, upright), keeps its backing store at the screen's
// device pixel ratio, and queues pointer, key, focus, visibility and history events, which
// PollEvents takes at the start of each frame. Frames are drawn by WebGL where it is there and
// chosen, else by the software painter into the canvas's 2D context.
class WebBackend final : public IBackend {
public:
    static Result<std::unique_ptr<WebBackend>> Create(const WebBackendSettings& settings);
    struct Passkey {
        explicit Passkey() = default;
    };
    WebBackend(Passkey, WebBackendSettings settings);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void PollEvents(Input& input, Application& application) override;
    double FrameTime() override;
    bool PresentsFrames() const override { return true; }
    void Present(const DrawList& frame) override;
    int ScreenWidth() const override { return _settings.width; }
    int ScreenHeight() const override { return _settings.height; }
    IGlyphSource& Glyphs() override;
    void OpenUrl(const std::string& url) override;
    bool TakeScreenshotRequest() override { return false; }

    // "webgl" or "canvas".
    const char* RendererName() const { return _gl ? "webgl" : "canvas"; }

private:
    WebBackendSettings _settings;
    std::unique_ptr<TrueTypeGlyphSource> _ttf;
    BitmapFont _fallbackFont;
    // Null: the software painter into the canvas's 2D context.
    std::unique_ptr<WebGlDrawListRenderer> _gl;
    Painter _painter;
    BackdropCache _backdrop{_painter};
    Texture _target{1, 1};
    // The queued events, four numbers each: kind, pointer or key, x, y (screen pixels, y up).
    std::vector<double> _events;
    double _lastFrameMs = 0.0;
    bool _reportedFocus = false;
};

}  // namespace Vorn::Platform::Engine::Web
