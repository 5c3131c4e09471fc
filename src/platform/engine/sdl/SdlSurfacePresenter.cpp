#include "platform/engine/sdl/SdlSurfacePresenter.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Vorn::Platform::Engine::Sdl {

SdlSurfacePresenter::SdlSurfacePresenter(SDL_Window* window, int width, int height)
    : _window(window), _width(width), _height(height) {
    for (size_t i = 0; i < _frames.size(); ++i) {
        _frames[i].Resize(width, height);
        _sources[i] = SDL_CreateRGBSurfaceWithFormatFrom(_frames[i].Bytes().data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
        // A copy: the frame is whole, its alpha means nothing on the screen.
        if (_sources[i]) SDL_SetSurfaceBlendMode(_sources[i], SDL_BLENDMODE_NONE);
    }
}

SdlSurfacePresenter::~SdlSurfacePresenter() {
    for (SDL_Surface* source : _sources)
        if (source) SDL_FreeSurface(source);
}

Status SdlSurfacePresenter::Check() const {
    if (!_sources[0] || !_sources[1]) return Status::Failure(fmt::format("no frame surface: {0}", SDL_GetError()));
    if (!SDL_GetWindowSurface(_window)) return Status::Failure(fmt::format("no window surface: {0}", SDL_GetError()));
    return {};
}

SdlSurfacePresenter::Box SdlSurfacePresenter::Letterbox(int surfaceWidth, int surfaceHeight) const {
    if (surfaceWidth == _width && surfaceHeight == _height) return {0, 0, _width, _height};
    const double scale = std::min(static_cast<double>(surfaceWidth) / _width, static_cast<double>(surfaceHeight) / _height);
    const int w = std::max(1, static_cast<int>(_width * scale + 0.5));
    const int h = std::max(1, static_cast<int>(_height * scale + 0.5));
    return {(surfaceWidth - w) / 2, (surfaceHeight - h) / 2, w, h};
}

void SdlSurfacePresenter::Present() {
    _lastRows = 0;
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (!surface || !_sources[0] || !_sources[1]) {
        // Minimised or being resized on some systems; the next frame tries again.
        _whole = true;
        return;
    }
    if (surface != _shown || surface->w != _shownWidth || surface->h != _shownHeight) {
        _shown = surface;
        _shownWidth = surface->w;
        _shownHeight = surface->h;
        _whole = true;
    }
    const Texture& frame = _frames[_current];
    const Texture& before = _frames[1 - _current];
    SDL_Surface* source = _sources[_current];
    _current = 1 - _current;

    const Box box = Letterbox(surface->w, surface->h);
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
    // The band of rows that changed since the frame shown before.
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    int first = 0, end = _height;
    const bool whole = _whole;
    _whole = false;
    if (!whole) {
        const uint8_t* now = frame.Bytes().data();
        const uint8_t* was = before.Bytes().data();
        auto same = [&](int y) { return std::memcmp(now + y * rowBytes, was + y * rowBytes, rowBytes) == 0; };
        while (first < end && same(first)) ++first;
        while (end > first && same(end - 1)) --end;
        if (first == end) return;
    } else if (box.x != 0 || box.y != 0) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars beside the frame
    }
    SDL_Rect band{0, first, _width, end - first};
    SDL_Rect target{box.x, box.y + first, _width, end - first};
    if (SDL_BlitSurface(source, &band, surface, &target) != 0) {
        Log::Warning("SdlBackend: cannot show the frame: {0}", SDL_GetError());
        _whole = true;
        return;
    }
    if (whole) {
        SDL_UpdateWindowSurface(_window);
    } else {
        target = {box.x, box.y + first, _width, end - first};
        SDL_UpdateWindowSurfaceRects(_window, &target, 1);
    }
    _lastRows = end - first;
}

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
    Texture pixels(surface->w, surface->h);
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, pixels.Bytes().data(), surface->w * 4) != 0)
        return Result<Texture>::Failure(fmt::format("cannot read the window: {0}", SDL_GetError()));
    return pixels;
}

}  // namespace Vorn::Platform::Engine::Sdl
