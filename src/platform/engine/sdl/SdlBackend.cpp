/*
 * Opens an SDL window and links it to the engine: events in, frames out, plus timing and pixel
 * capture. Create settles on one of two drawing paths, a renderer driven through _listRenderer or
 * the software painter working into _surface, and Present, ToScreen and ReadPixels later branch on
 * which of them is set. Where vsync cannot hold the rate, Present ends by sleeping in _pacer.
 * PollEvents passes input and application state on, converting mouse positions with ToScreen so
 * that the game sees logical, y-up coordinates.
 */
#include "platform/engine/sdl/SdlBackend.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/sdl/SdlDrawListRenderer.h"
#include "platform/engine/sdl/SdlDrawingChoice.h"
#include "platform/engine/sdl/SdlGlyphSource.h"
#include "platform/engine/sdl/SdlGpuPresence.h"
#include "platform/engine/sdl/SdlSurfacePresenter.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>

namespace Vorn::Platform::Engine::Sdl {

Result<std::unique_ptr<SdlBackend>> SdlBackend::Create(const SdlBackendSettings& settings) {
    using R = Result<std::unique_ptr<SdlBackend>>;
    // A window surface is the video driver's own framebuffer (X11 shared memory), not a texture of
    // a renderer SDL would make behind the window's back and that would rasterise on the CPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("SdlBackend: {0}", SDL_GetError());
        return R::Failure(fmt::format("SDL video did not start: {0}", SDL_GetError()));
    }
    // The object is made only once the subsystems are up, because its destructor shuts them down.
    // The failure returns below rely on that destructor to release whatever has been created so
    // far.
    auto backend = std::make_unique<SdlBackend>(Passkey{}, settings);
    // The window may differ in size from the logical screen; a window size of zero or less means
    // the logical size is used.
    int ww = settings.windowWidth > 0 ? settings.windowWidth : settings.width;
    int wh = settings.windowHeight > 0 ? settings.windowHeight : settings.height;
    // Hidden until it is known how it will be drawn: an OpenGL renderer made only to be looked at
    // recreates the window.
    backend->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!backend->_window) {
        Log::Error("SdlBackend: {0}", SDL_GetError());
        return R::Failure(fmt::format("no window: {0}", SDL_GetError()));
    }
    // A headless run shows no frame: no renderer is worth making for its screenshots. Nor is one
    // where no GPU is there: making it would load an OpenGL driver only to find it rasterising on
    // the CPU, and the driver would stay loaded.
    std::optional<std::string> cpuOnly;
    if (settings.drawing == SdlDrawing::Auto && settings.presentFrames)
        cpuOnly = SdlGpuPresence::OfThisMachine().CpuOnlyReason();
    const std::string* cpuOnlyReason = cpuOnly ? &*cpuOnly : nullptr;
    // MakeRenderer can fail without failing Create. The facts then stay null, and the choice below
    // is made from that.
    if (SdlDrawingChoice::TriesRenderer(settings.drawing, settings.presentFrames, cpuOnlyReason))
        backend->MakeRenderer();
    const SdlRendererFacts* renderer = backend->_rendererFacts.get();
    const SdlDrawingChoice choice =
        SdlDrawingChoice::Make(settings.drawing, renderer, settings.presentFrames, cpuOnlyReason);
    // One sixtieth of a second in whole nanoseconds, 16,666,666 after integer division.
    constexpr auto FramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
    if (choice.painter) {
        // SDL does not allow a window's surface to be used together with a renderer on that
        // window, so the renderer must go before the presenter is made.
        if (backend->_renderer) SDL_DestroyRenderer(backend->_renderer);
        backend->_renderer = nullptr;
        backend->_surface = std::make_unique<SdlSurfacePresenter>(backend->_window, settings.width, settings.height);
        // A run that does not present frames may go on without a usable window surface; one that
        // does cannot.
        if (Status shown = backend->_surface->Check(); !shown && settings.presentFrames) {
            Log::Error("SdlBackend: {0}", shown.ErrorMessage());
            return R::Failure(shown.ErrorMessage());
        }
        backend->_rendererName = "software painter";
        // A window surface gives no vsync to wait for, so the requested rate has to come from
        // sleeping.
        if (settings.vsync) backend->_pacer = std::make_unique<FramePacer>(FramePeriod);
    } else {
        // SDL then scales drawing from logical to window size, and ToScreen depends on the same
        // setting to map positions back. This branch also dereferences the renderer facts, so the
        // choice must name the painter whenever there are none.
        SDL_RenderSetLogicalSize(backend->_renderer, settings.width, settings.height);
        backend->_listRenderer =
            std::make_unique<SdlDrawListRenderer>(backend->_renderer, settings.width, settings.height);
        backend->_rendererName = renderer->Describe();
        // A CPU rasteriser's vsync (a virtual display's) waits for nothing.
        if (settings.vsync && (!renderer->vsync || renderer->RasterisesOnCpu()))
            backend->_pacer = std::make_unique<FramePacer>(FramePeriod);
    }
    Log::Info("SdlBackend: frames drawn by {0} ({1}){2}",
              choice.painter ? "the software painter into the window surface" : "the renderer", choice.reason,
              backend->_pacer ? ", paced at 60 per second by sleeping" : "");
    // Shown only now that the drawing path is settled and the window will not be recreated for it.
    SDL_ShowWindow(backend->_window);
    auto font = SdlGlyphSource::Open(settings.fontPath);
    if (font) {
        backend->_ttf = std::move(font.Value());
    } else {
        Log::Warning("SdlBackend: using the built-in font ({0})", font.ErrorMessage());
    }
    // Taken at the end of the setup, so the first measured frame does not include the time spent
    // opening the window and font.
    backend->_lastCounter = SDL_GetPerformanceCounter();
    return backend;
}

SdlBackend::SdlBackend(Passkey, SdlBackendSettings settings) : _settings(std::move(settings)) {}

// Tries an accelerated renderer first and falls back to SDL's software one, which is requested
// without vsync. If both fail, a warning is logged and _rendererFacts stays null, leaving the
// decision to Create.
void SdlBackend::MakeRenderer() {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (_settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Warning("SdlBackend: no renderer: {0}", SDL_GetError());
        return;
    }
    _rendererFacts = std::make_unique<SdlRendererFacts>(SdlRendererFacts::Of(_renderer));
}

// Releases in reverse order of dependence: the font, list renderer and presenter first, then the
// renderer, the window and at last the subsystems. The null checks matter because a failed Create
// can destroy a backend that has no window or renderer.
SdlBackend::~SdlBackend() {
    _ttf.reset();
    _listRenderer.reset();
    _surface.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The built-in font stands in when the font file could not be opened, so callers get a usable
// source either way.
IGlyphSource& SdlBackend::Glyphs() {
    if (_ttf) return *_ttf;
    return _fallbackFont;
}

Vector2 SdlBackend::ToScreen(float windowX, float windowY) const {
    // Window pixels (y down) → logical screen pixels (y up), through the renderer's scaling.
    if (_surface) {
        const Vector2 logical = _surface->WindowToLogical(windowX, windowY);
        // The flip uses the logical height, not the window's: on a screen 1080 high, a point 100
        // below the top becomes y = 980.
        return {logical.x, static_cast<float>(_settings.height) - logical.y};
    }
    float logicalX = windowX, logicalY = windowY;
    SDL_RenderWindowToLogical(_renderer, static_cast<int>(windowX), static_cast<int>(windowY), &logicalX, &logicalY);
    return {logicalX, static_cast<float>(_settings.height) - logicalY};
}

// Empties SDL's event queue in one call. Mouse input is reported as pointer 0 and fingers as
// pointers from 1 up, so the two do not collide.
void SdlBackend::PollEvents(Input& input, Application& application) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: application.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches; those carry SDL_TOUCH_MOUSEID and
                // are skipped, since the finger events below already report the same touch.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.InjectPointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.InjectPointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.InjectPointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Folds SDL's finger ids into 1 to MaxPointers - 1, keeping 0 for the mouse. If
                // MaxPointers were 5, finger 6 would become 1 + 6 % 4 = 3, and so would finger 2,
                // so ids a multiple of 4 apart share a pointer.
                int id = 1 + static_cast<int>(e.tfinger.fingerId % (Input::MaxPointers - 1));
                // Finger positions are fractions of the window; the logical screen is y-up pixels.
                Vector2 p{e.tfinger.x * _settings.width, (1.0f - e.tfinger.y) * _settings.height};
                if (e.type == SDL_FINGERDOWN) input.InjectPointerDown(p, id);
                if (e.type == SDL_FINGERUP) input.InjectPointerUp(p, id);
                if (e.type == SDL_FINGERMOTION) input.InjectPointerMove(p, id);
                break;
            }
            case SDL_TEXTINPUT: input.InjectText(e.text.text); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Holding a key makes SDL repeat the key-down event; dropping the repeats gives
                // one key-down for one press.
                if (e.key.repeat) break;
                KeyCode key = KeyCode::None;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    // The back button of an Android device arrives as this key and acts as Escape.
                    case SDLK_AC_BACK: key = KeyCode::Escape; break;
                    case SDLK_RETURN: key = KeyCode::Return; break;
                    case SDLK_SPACE: key = KeyCode::Space; break;
                    case SDLK_BACKSPACE: key = KeyCode::Backspace; break;
                    case SDLK_TAB: key = KeyCode::Tab; break;
                    case SDLK_LEFT: key = KeyCode::LeftArrow; break;
                    case SDLK_RIGHT: key = KeyCode::RightArrow; break;
                    case SDLK_UP: key = KeyCode::UpArrow; break;
                    case SDLK_DOWN: key = KeyCode::DownArrow; break;
                    case SDLK_F1: key = KeyCode::F1; break;
                    case SDLK_F12: key = KeyCode::F12; break;
                    default: break;
                }
                // Keys outside the table are not reported to Input at all.
                if (key == KeyCode::None) break;
                if (e.type == SDL_KEYDOWN) {
                    input.InjectKeyDown(key);
                    // F12 still reaches Input as a normal key; the flag waits until
                    // TakeScreenshotRequest collects it.
                    if (key == KeyCode::F12) _screenshotRequested = true;
                } else {
                    input.InjectKeyUp(key);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: application.ReportFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: application.ReportFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: application.ReportPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: application.ReportPause(false); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The window may have lost what was shown, and the surface path otherwise
                        // sends just the rows that changed. The renderer path needs no such
                        // notice, as it draws the whole list in each Present.
                        if (_surface) _surface->Invalidate();
                        break;
                    default: break;
                }
                break;
            // On mobile systems the application is told of going to the background through these
            // events, so they are mapped to the same pause reports as minimising and restoring.
            case SDL_APP_WILLENTERBACKGROUND: application.ReportPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: application.ReportPause(false); break;
            default: break;
        }
    }
}

double SdlBackend::FrameTime() {
    // A fixed step ignores the clock, so the frame times are the same from run to run however long
    // the frames take.
    if (_settings.fixedFrameTime > 0.0) return _settings.fixedFrameTime;
    uint64_t now = SDL_GetPerformanceCounter();
    // Ticks since the previous call divided by ticks per second: 160,000 ticks at 10,000,000 per
    // second give 0.016.
    double seconds = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    return seconds;
}

// Draws and shows one frame, then waits if a pacer was made. The painter path compares the
// backdrop before and after painting to decide whether sending part of the rows is enough.
void SdlBackend::Present(const DrawList& frame) {
    if (_listRenderer) {
        _listRenderer->Execute(frame);
        _lastCommands = _listRenderer->LastCommandCount();
        SDL_RenderPresent(_renderer);
    } else {
        // Must be read before Paint, which may change the backdrop; zero stands for having none.
        const size_t backdropBefore = _backdrop.HasBackdrop() ? _backdrop.BackdropCommands() : 0;
        Texture& target = _surface->Target();
        const Painter::Stats stats = _backdrop.Paint(frame, target);
        _lastCommands = stats.drawn;
        const size_t backdrop = _backdrop.HasBackdrop() ? _backdrop.BackdropCommands() : 0;
        // The painter repaints its backdrop only when it takes in more or fewer commands: while it
        // keeps the same ones, only the rows painted over it, now or in the frame before, can
        // have changed.
        const auto over = SdlSurfacePresenter::RowsTouched(frame, backdrop, target.Width(), target.Height());
        // The previous frame's rows are included because an item that moved away uncovers backdrop
        // there. If it covered rows 100 to 140 and now covers 120 to 160, rows 100 to 119 must be
        // sent too, or its old image would remain on screen.
        if (backdrop > 0 && backdrop == backdropBefore)
            _surface->Present(over.Union(_overBackdrop));
        else
            _surface->Present();
        // Stored after a full send as well, since the next frame may be a partial one and needs to
        // know what this one covered.
        _overBackdrop = over;
    }
    // Waiting after the frame is shown puts the sleep between frames, so it does not delay this
    // one.
    if (_pacer) _pacer->Wait();
}

std::string SdlBackend::RendererName() const { return _rendererName; }

// Rows are counted just on the painter path; with a renderer the answer is 0.
int SdlBackend::LastRowsSent() const { return _surface ? _surface->LastRowsSent() : 0; }

// Returns the picture in the size of the output, which on the renderer path may differ from the
// logical size. A failed size query or an empty output is reported as a failure before a texture
// is made.
Result<Texture> SdlBackend::ReadPixels() const {
    if (_surface) return _surface->ReadPixels();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return Result<Texture>::Failure(fmt::format("no output: {0}", SDL_GetError()));
    Texture pixels(w, h);
    // RGBA32 is four bytes per pixel in the order red, green, blue, alpha on either byte order, so
    // a row without padding is w * 4 bytes.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Bytes().data(), w * 4) != 0)
        return Result<Texture>::Failure(fmt::format("cannot read the window: {0}", SDL_GetError()));
    return pixels;
}

// A failure is only logged; the caller gets no sign of it.
void SdlBackend::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("SdlBackend: cannot open {0}: {1}", url, SDL_GetError());
}

// Reading clears the request, so one press yields one screenshot, and several presses between two
// calls count as one.
bool SdlBackend::TakeScreenshotRequest() {
    bool requested = _screenshotRequested;
    _screenshotRequested = false;
    return requested;
}

}  // namespace Vorn::Platform::Engine::Sdl
