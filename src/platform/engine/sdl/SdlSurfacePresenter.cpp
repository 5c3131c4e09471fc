/*
 * Puts frames painted on the CPU on a window's surface while writing as few rows as it can. The
 * caller paints all of Target(), then Present compares it with the other buffer, copies the rows
 * that differ and swaps the two. _whole says that the surface may not hold the previous frame; it
 * overrides the comparison and is set again when a frame could not be delivered. Present and
 * WindowToLogical share Letterbox, so pointer positions agree with the picture.
 */
#include "platform/engine/sdl/SdlSurfacePresenter.h"

#include "platform/engine/render/Painter.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Vorn::Platform::Engine::Sdl {

SdlSurfacePresenter::SdlSurfacePresenter(SDL_Window* window, int width, int height)
    : _window(window), _width(width), _height(height) {
    for (size_t i = 0; i < _frames.size(); ++i) {
        _frames[i].Resize(width, height);
        // Wraps the texture's bytes without copying them, so Resize has to come first, and
        // resizing a frame later would leave this surface pointing at old memory.
        _sources[i] = SDL_CreateRGBSurfaceWithFormatFrom(_frames[i].Bytes().data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
        // A copy: the frame is whole, its alpha means nothing on the screen.
        if (_sources[i]) SDL_SetSurfaceBlendMode(_sources[i], SDL_BLENDMODE_NONE);
    }
}

// Frees the wrappers only: SDL does not free pixels it was handed, and _frames, destroyed after
// this body, still owns them.
SdlSurfacePresenter::~SdlSurfacePresenter() {
    for (SDL_Surface* source : _sources)
        if (source) SDL_FreeSurface(source);
}

Status SdlSurfacePresenter::Check() const {
    if (!_sources[0] || !_sources[1]) return Status::Failure(fmt::format("no frame surface: {0}", SDL_GetError()));
    // SDL creates the window surface on the first request, so this tries the same call that
    // Present depends on.
    if (!SDL_GetWindowSurface(_window)) return Status::Failure(fmt::format("no window surface: {0}", SDL_GetError()));
    return {};
}

// Takes the largest scale that fits both ways and centres the result. For a logical 800 × 600, a
// 400 × 400 window gives scale 0.5 and the box {0, 50, 400, 300}; a 1000 × 600 window gives scale
// 1 and {100, 0, 800, 600}. Sides are rounded to the nearest pixel and kept at 1 or more, because
// WindowToLogical divides by them.
SdlSurfacePresenter::Box SdlSurfacePresenter::Letterbox(int surfaceWidth, int surfaceHeight) const {
    if (surfaceWidth == _width && surfaceHeight == _height) return {0, 0, _width, _height};
    const double scale = std::min(static_cast<double>(surfaceWidth) / _width, static_cast<double>(surfaceHeight) / _height);
    const int w = std::max(1, static_cast<int>(_width * scale + 0.5));
    const int h = std::max(1, static_cast<int>(_height * scale + 0.5));
    return {(surfaceWidth - w) / 2, (surfaceHeight - h) / 2, w, h};
}

SdlSurfacePresenter::Rows SdlSurfacePresenter::Rows::Union(const Rows& other) const {
    // Empty ranges are passed over, or their row numbers would widen the result: {0, 0} with {50,
    // 60} must give {50, 60}, not {0, 60}.
    if (first >= end) return other;
    if (other.first >= other.end) return *this;
    return {std::min(first, other.first), std::max(end, other.end)};
}

SdlSurfacePresenter::Rows SdlSurfacePresenter::RowsTouched(const DrawList& list, size_t first, int width,
                                                           int height) {
    const Transform2D worldToTarget = Painter::WorldToTarget(list.View(), width, height);
    const auto& commands = list.Commands();
    // Starts inverted, so the first command that touches a row sets both ends.
    Rows rows{height, 0};
    for (size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        const Transform2D toTarget = worldToTarget * command.quad;
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        // A command's quad is the unit square carried through its transform, so the four corners
        // give its vertical extent even when it is rotated.
        for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}}) {
            const float y = toTarget.Apply(corner).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        // One spare row on each side: a quad from y 10.3 to 20.2 gives 9 and 22, that is rows 9 to
        // 21.
        int y0 = static_cast<int>(std::floor(std::max(low, -1.0f))) - 1;
        int y1 = static_cast<int>(std::ceil(std::min(high, static_cast<float>(height) + 1.0f))) + 1;
        // An index outside the clip list, negative ones included, means the command is not
        // clipped. The clip gets the same spare row as the quad.
        if (command.clip >= 0 && static_cast<size_t>(command.clip) < list.Clips().size()) {
            const Painter::PixelRect clip = Painter::ClipToPixels(worldToTarget, list.Clips()[command.clip], width, height);
            y0 = std::max(y0, clip.y0 - 1);
            y1 = std::min(y1, clip.y1 + 1);
        }
        y0 = std::max(y0, 0);
        y1 = std::min(y1, height);
        if (y0 >= y1) continue;
        rows.first = std::min(rows.first, y0);
        rows.end = std::max(rows.end, y1);
    }
    // When nothing was touched the inverted start value becomes the plain empty range {0, 0}, for
    // which Present compares no rows unless a whole frame is due.
    return rows.first < rows.end ? rows : Rows{};
}

void SdlSurfacePresenter::Present(Rows changeable) {
    _lastRows = 0;
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (!surface || !_sources[0] || !_sources[1]) {
        // Minimised or being resized on some systems; the next frame tries again.
        _whole = true;
        return;
    }
    // The size is compared as well as the pointer, since a surface made anew after a resize can
    // land at the old address.
    if (surface != _shown || surface->w != _shownWidth || surface->h != _shownHeight) {
        _shown = surface;
        _shownWidth = surface->w;
        _shownHeight = surface->h;
        _whole = true;
    }
    const Texture& frame = _frames[_current];
    const Texture& before = _frames[1 - _current];
    SDL_Surface* source = _sources[_current];
    // Swapped before any drawing, so each way out below leaves Target() on the other buffer. The
    // return above for a lacking surface comes earlier and keeps the same buffer as target.
    _current = 1 - _current;

    const Box box = Letterbox(surface->w, surface->h);
    // Only the size decides: a larger window whose scale is still 1, such as 1000 × 600 for 800 ×
    // 600, goes on to the row copy with an offset.
    if (box.w != _width || box.h != _height) {
        // Scaled: rare (a window the user resized), so the whole frame.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect target{box.x, box.y, box.w, box.h};
        SDL_BlitScaled(source, nullptr, surface, &target);
        SDL_UpdateWindowSurface(_window);
        _lastRows = surface->h;
        _whole = true;  // the other buffer never went out at this size
        return;
    }
    const bool whole = _whole;
    // Cleared before the copy so that a failure below can set it again for the next frame.
    _whole = false;
    if (whole && (box.x != 0 || box.y != 0))
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars beside the frame
    // The rows that changed since the frame shown before (all of them after a change of surface).
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    const uint8_t* now = frame.Bytes().data();
    const uint8_t* was = before.Bytes().data();
    // The caller's range is relative to the previous frame, which this surface may not show, so it
    // is dropped for a whole frame. The clamping after it keeps the comparison inside both
    // buffers.
    if (whole) changeable = {0, _height};
    changeable.first = std::max(changeable.first, 0);
    changeable.end = std::min(changeable.end, _height);
    auto changed = [&](int y) { return whole || std::memcmp(now + y * rowBytes, was + y * rowBytes, rowBytes) != 0; };
    int first = _height, end = 0;
    const RowLayout layout = LayoutOf(surface->format->format);
    if (layout == RowLayout::Other) {
        // Any other pixel format: SDL converts the band.
        first = changeable.first, end = changeable.end;
        while (first < end && !changed(first)) ++first;
        while (end > first && !changed(end - 1)) --end;
        if (first >= end) return;
        SDL_Rect band{0, first, _width, end - first};
        SDL_Rect target{box.x, box.y + first, _width, end - first};
        if (SDL_BlitSurface(source, &band, surface, &target) != 0) {
            Log::Warning("SdlBackend: cannot show the frame: {0}", SDL_GetError());
            _whole = true;
            return;
        }
        _lastRows = end - first;
    } else {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            _whole = true;
            return;
        }
        // The top left pixel of the box. Both layouts handled here have 4 bytes a pixel; rows on
        // the surface lie pitch bytes apart, those of the frame rowBytes.
        auto* pixels = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(box.y) * surface->pitch +
                       static_cast<size_t>(box.x) * 4;
        for (int y = changeable.first; y < changeable.end; ++y) {
            if (!changed(y)) continue;
            // Unchanged rows between changed ones are not written but do lie in the band sent:
            // with rows 120 and 150 changed, two rows are copied and 120 to 151 goes out.
            CopyRow(layout, now + y * rowBytes, pixels + static_cast<size_t>(y) * surface->pitch, _width);
            first = std::min(first, y);
            end = y + 1;
            ++_lastRows;
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (_lastRows == 0) return;
    }
    // A whole frame may have repainted the bars too, so the full surface is sent and not just the
    // box.
    if (whole) {
        SDL_UpdateWindowSurface(_window);
    } else {
        SDL_Rect sent{box.x, box.y + first, _width, end - first};
        SDL_UpdateWindowSurfaceRects(_window, &sent, 1);
    }
}

SdlSurfacePresenter::RowLayout SdlSurfacePresenter::LayoutOf(uint32_t format) {
    // The frame's bytes are R, G, B, A. X11's 24-bit visuals are B, G, R, X in memory.
    const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    // On little-endian machines XBGR8888 lies in memory as R, G, B and an unused byte, so the
    // frame's alpha can land there without effect.
    if (format == SDL_PIXELFORMAT_RGBA32 || (littleEndian && format == SDL_PIXELFORMAT_XBGR8888))
        return RowLayout::SameBytes;
    if (format == SDL_PIXELFORMAT_BGRA32 || (littleEndian && format == SDL_PIXELFORMAT_XRGB8888))
        return RowLayout::RedBlueSwapped;
    return RowLayout::Other;
}

void SdlSurfacePresenter::CopyRow(RowLayout layout, const uint8_t* from, uint8_t* to, int width) {
    if (layout == RowLayout::SameBytes) {
        std::memcpy(to, from, static_cast<size_t>(width) * 4);
        return;
    }
    // Whole pixels at a time (the compiler makes vector code of it): R and B change places.
    for (int x = 0; x < width; ++x) {
        uint32_t rgba;
        std::memcpy(&rgba, from + 4 * x, 4);
        // Little-endian example: bytes 11 22 33 44 read as 0x44332211; the mask keeps 0x44002200,
        // R moves up to 0x00110000 and B down to 0x33, giving 0x44112233, stored as 33 22 11 44.
        const uint32_t bgra = (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
        std::memcpy(to + 4 * x, &bgra, 4);
    }
}

// Undoes Letterbox: with 800 × 600 shown in a 400 × 400 window, the point (200, 200) becomes (400,
// 300). Points on the bars are not clamped: (200, 0) gives y = -100.
Vector2 SdlSurfacePresenter::WindowToLogical(float x, float y) const {
    int w = _width, h = _height;
    SDL_GetWindowSize(_window, &w, &h);
    const Box box = Letterbox(w, h);
    return {(x - static_cast<float>(box.x)) * static_cast<float>(_width) / static_cast<float>(box.w),
            (y - static_cast<float>(box.y)) * static_cast<float>(_height) / static_cast<float>(box.h)};
}

Result<Texture> SdlSurfacePresenter::ReadPixels() const {
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (!surface) return Result<Texture>::Failure(fmt::format("no window surface: {0}", SDL_GetError()));
    // Sized by the surface and not the logical screen, so bars and scaling are part of the
    // picture.
    Texture pixels(surface->w, surface->h);
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, pixels.Bytes().data(), surface->w * 4) != 0)
        return Result<Texture>::Failure(fmt::format("cannot read the window: {0}", SDL_GetError()));
    return pixels;
}

}  // namespace Vorn::Platform::Engine::Sdl
