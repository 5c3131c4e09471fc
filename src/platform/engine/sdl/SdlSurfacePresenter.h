#pragma once

#include "platform/Result.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"

#include <array>
#include <cstdint>

struct SDL_Window;
struct SDL_Surface;

namespace Vorn::Platform::Engine::Sdl {

// Shows frames painted on the CPU in the window's own surface, without any renderer: under X11
// the surface is shared memory with the X server, so showing a frame is a conversion into it and
// one request. Frames are painted into two buffers in turn; only the rows that differ from the
// frame shown before are converted, the band they span is sent, and a frame equal to it sends
// nothing. A window of
// another size than the logical screen shows the frame scaled, letterboxed like the renderer's
// logical size. SDL must be told to leave window surfaces to the video driver
// (SDL_HINT_FRAMEBUFFER_ACCELERATION "0") before the first one is made; SdlBackend does.
class SdlSurfacePresenter {
public:
    // `width` × `height`: the logical screen the frames are painted in.
    SdlSurfacePresenter(SDL_Window* window, int width, int height);
    ~SdlSurfacePresenter();
    SdlSurfacePresenter(const SdlSurfacePresenter&) = delete;
    SdlSurfacePresenter& operator=(const SdlSurfacePresenter&) = delete;

    // Whether the window has a surface to show frames in (else an error naming why).
    Status Check() const;
    // The buffer to paint the next frame into (the whole frame: what it held before is undefined).
    Texture& Target() { return _frames[_current]; }
    // Rows of a frame, half-open.
    struct Rows {
        int first = 0, end = 0;
        Rows Union(const Rows& other) const;
    };
    // Shows Target() and turns to the other buffer. Rows outside `changeable` are known to equal
    // those of the frame shown before (they are not even compared).
    void Present(Rows changeable);
    void Present() { Present(Rows{0, _height}); }
    // The rows of a `width` × `height` target that the commands of `list` from `first` on can
    // touch (their quads' bounds, clipped), a row more on either side.
    static Rows RowsTouched(const DrawList& list, size_t first, int width, int height);
    // Sends the whole frame next time (the window was uncovered or changed size).
    void Invalidate() { _whole = true; }
    // Window pixels (y down) to logical screen pixels (y down).
    Vector2 WindowToLogical(float x, float y) const;
    // What the window surface shows, as RGBA.
    Result<Texture> ReadPixels() const;
    // Rows of the window surface written by the last Present (0: the frame had not changed).
    int LastRowsSent() const { return _lastRows; }

private:
    struct Box {
        int x, y, w, h;
    };
    // Where the logical screen lies in a window surface of that size.
    Box Letterbox(int surfaceWidth, int surfaceHeight) const;
    // How a window surface's pixels lie against the frame's RGBA bytes: the common layouts are
    // copied row by row here, any other is converted by SDL.
    enum class RowLayout { SameBytes, RedBlueSwapped, Other };
    static RowLayout LayoutOf(uint32_t format);
    static void CopyRow(RowLayout layout, const uint8_t* from, uint8_t* to, int width);

    SDL_Window* _window;
    int _width, _height;
    std::array<Texture, 2> _frames;
    // The buffers seen as SDL surfaces (over the same pixels), to blit from.
    std::array<SDL_Surface*, 2> _sources{};
    int _current = 0;
    bool _whole = true;
    // The window surface the last frame went into; a new one (after a resize) gets the whole frame.
    SDL_Surface* _shown = nullptr;
    int _shownWidth = 0, _shownHeight = 0;
    int _lastRows = 0;
};

}  // namespace Vorn::Platform::Engine::Sdl
