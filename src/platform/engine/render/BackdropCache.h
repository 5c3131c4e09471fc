#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {

// Paints lists that follow one another (a window's frames) with a painter: the beginning the two
// lists share is kept as a cached backdrop, so an unchanged frame costs a copy of the target and a
// frame of moving reels paints only what lies from the first change on. The cache shrinks at once
// when less stays the same, and grows when more has stayed the same for a few frames. Same pixels
// as the painter's Paint.
class BackdropCache {
public:
    explicit BackdropCache(Painter& painter) : _painter(painter) {}

    Painter::Stats Paint(const DrawList& list, Texture& target);

    // The backdrop by hand: PaintBackdrop draws the first `commands` commands of a list into the
    // cache; PaintOver starts from a copy of it and draws the rest (all of the list when the cache
    // does not fit the target or the list).
    void PaintBackdrop(const DrawList& list, size_t commands, int width, int height);
    Painter::Stats PaintOver(const DrawList& list, Texture& target);
    bool HasBackdrop() const { return !_backdrop.Empty(); }
    size_t BackdropCommands() const { return _backdropCommands; }
    void DropBackdrop();

private:
    // How many first commands of `list` equal those of the list painted before.
    size_t SharedBeginning(const DrawList& list) const;
    void Remember(const DrawList& list);

    Painter& _painter;
    Texture _backdrop;
    size_t _backdropCommands = 0;
    int _longerFrames = 0;
    // The list Paint painted last (its view, background, commands and their clips).
    Rect _previousView;
    Color _previousBackground;
    std::vector<DrawCommand> _previousCommands;
    std::vector<Rect> _previousClips;
    std::vector<uint64_t> _previousSerials;
};

}  // namespace Vorn::Platform::Engine
