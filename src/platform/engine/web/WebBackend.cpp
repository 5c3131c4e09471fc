#include "platform/engine/web/WebBackend.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/web/TrueTypeGlyphSource.h"
#include "platform/engine/web/WebGlDrawListRenderer.h"
#include "platform/log/Log.h"

#include <emscripten.h>

namespace Vorn::Platform::Engine::Web {

namespace {

// The kinds of queued events, as web/vorn-page.js writes them.
enum EventKind : int {
    PointerDown = 1,
    PointerUp = 2,
    PointerMove = 3,
    KeyDown = 4,
    KeyUp = 5,
    Focus = 6,
    Pause = 7,
    Text = 8,
};

// A code point as UTF-8 into out (4 bytes at most); the byte count, 0 for what is no character.
size_t EncodeUtf8(uint32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c >= 0xD800 && c < 0xE000) return 0;
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    if (c > 0x10FFFF) return 0;
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Key numbers of the page's queue.
KeyCode KeyOf(int key) {
    switch (key) {
        case 1: return KeyCode::Escape;
        case 2: return KeyCode::Return;
        case 3: return KeyCode::Space;
        case 4: return KeyCode::Backspace;
        case 5: return KeyCode::Tab;
        case 6: return KeyCode::LeftArrow;
        case 7: return KeyCode::RightArrow;
        case 8: return KeyCode::UpArrow;
        case 9: return KeyCode::DownArrow;
        case 10: return KeyCode::F1;
        default: return KeyCode::None;
    }
}

EM_JS(int, vorn_page_attach, (const char* selector, int width, int height), {
    if (typeof vornPage !== "object") return 0;
    return vornPage.attach(UTF8ToString(selector), width, height) ? 1 : 0;
});

EM_JS(int, vorn_page_drain, (double* out, int capacity), {
    return vornPage.drain(HEAPF64, out >> 3, capacity);
});

EM_JS(void, vorn_page_backing_size, (int* width, int* height), {
    const size = vornPage.backingSize();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});

EM_JS(void, vorn_page_put_pixels, (const unsigned char* pixels, int width, int height), {
    vornPage.putPixels(HEAPU8, pixels, width, height);
});

EM_JS(void, vorn_page_open_url, (const char* url), {
    vornPage.openUrl(UTF8ToString(url));
});

constexpr int MaxEventsPerFrame = 256;

}  // namespace

Result<std::unique_ptr<WebBackend>> WebBackend::Create(const WebBackendSettings& settings) {
    using R = Result<std::unique_ptr<WebBackend>>;
    if (!vorn_page_attach(settings.canvasSelector.c_str(), settings.width, settings.height))
        return R::Failure(fmt::format("the page has no canvas {0} to draw in", settings.canvasSelector));
    auto backend = std::make_unique<WebBackend>(Passkey{}, settings);
    auto font = TrueTypeGlyphSource::Open(settings.fontPath);
    if (font)
        backend->_ttf = std::move(font.Value());
    else
        Log::Warning("WebBackend: using the built-in font ({0})", font.ErrorMessage());
    // A canvas keeps the first kind of context made on it: WebGL is tried first, and only where
    // the canvas has none does the painter take its 2D context.
    if (settings.drawing != WebDrawing::Canvas) {
        backend->_gl = WebGlDrawListRenderer::Create(settings.canvasSelector);
        if (!backend->_gl && settings.drawing == WebDrawing::WebGl)
            Log::Warning("WebBackend: renderer=webgl, but the page has no WebGL; the painter draws instead");
    }
    Log::Info("WebBackend: frames drawn by {0}",
              backend->_gl ? "WebGL" : "the software painter into the canvas's 2D context");
    return backend;
}

WebBackend::WebBackend(Passkey, WebBackendSettings settings)
    : _settings(std::move(settings)), _events(static_cast<size_t>(MaxEventsPerFrame) * 4) {
    _lastFrameMs = emscripten_get_now();
}

WebBackend::~WebBackend() = default;

IGlyphSource& WebBackend::Glyphs() {
    if (_ttf) return *_ttf;
    return _fallbackFont;
}

void WebBackend::PollEvents(Input& input, Application& application) {
    if (!_reportedFocus) {
        // The page has the focus when the game comes up, as a device's app does.
        _reportedFocus = true;
        application.ReportFocus(true);
    }
    const int count = vorn_page_drain(_events.data(), MaxEventsPerFrame);
    for (int i = 0; i < count; ++i) {
        const double* e = &_events[static_cast<size_t>(i) * 4];
        const int kind = static_cast<int>(e[0]);
        const int id = static_cast<int>(e[1]);
        const Vector2 position{static_cast<float>(e[2]), static_cast<float>(e[3])};
        switch (kind) {
            case PointerDown: input.InjectPointerDown(position, id % Input::MaxPointers); break;
            case PointerUp: input.InjectPointerUp(position, id % Input::MaxPointers); break;
            case PointerMove: input.InjectPointerMove(position, id % Input::MaxPointers); break;
            case KeyDown:
                if (auto key = KeyOf(id); key != KeyCode::None) input.InjectKeyDown(key);
                break;
            case KeyUp:
                if (auto key = KeyOf(id); key != KeyCode::None) input.InjectKeyUp(key);
                break;
            case Text: {
                char utf8[4];
                if (const size_t size = EncodeUtf8(static_cast<uint32_t>(e[1]), utf8); size > 0)
                    input.InjectText(std::string_view(utf8, size));
                break;
            }
            case Focus: application.ReportFocus(id != 0); break;
            case Pause: application.ReportPause(id != 0); break;
            default: break;
        }
    }
}

double WebBackend::FrameTime() {
    const double now = emscripten_get_now();
    const double seconds = (now - _lastFrameMs) / 1000.0;
    _lastFrameMs = now;
    if (_settings.fixedFrameTime > 0.0) return _settings.fixedFrameTime;
    return seconds;
}

void WebBackend::Present(const DrawList& frame) {
    int width = 0, height = 0;
    vorn_page_backing_size(&width, &height);
    if (width <= 0 || height <= 0) return;  // not laid out yet
    if (_gl) {
        _gl->Draw(frame, width, height);
        return;
    }
    if (_target.Width() != width || _target.Height() != height) _target = Texture(width, height);
    _backdrop.Paint(frame, _target);
    vorn_page_put_pixels(_target.Bytes().data(), width, height);
}

void WebBackend::OpenUrl(const std::string& url) { vorn_page_open_url(url.c_str()); }

}  // namespace Vorn::Platform::Engine::Web
