/*
 * Paints a frame by copying a stored picture of the list's first commands and running the painter
 * on the rest. Paint measures how much the list shares with the one it saw before, redraws or
 * drops the stored picture if that no longer suits, then has PaintOver compose the result. The
 * picture may hold fewer commands than the two lists share, but Paint does not use it when it
 * holds more.
 */
#include "platform/engine/render/BackdropCache.h"

#include <algorithm>
#include <cstring>

namespace Vorn::Platform::Engine {

void BackdropCache::PaintBackdrop(const DrawList& list, size_t commands, int width, int height) {
    _backdrop.Resize(width, height);
    _backdropCommands = std::min(commands, list.Size());
    // Drawn as a list of its own first commands.
    _painter.PaintCommands(list, 0, _backdropCommands, _backdrop, true);
}

void BackdropCache::DropBackdrop() {
    _backdrop.Resize(0, 0);
    _backdropCommands = 0;
}

size_t BackdropCache::SharedBeginning(const DrawList& list) const {
    if (!(list.View() == _previousView) || !(list.Background() == _previousBackground)) return 0;
    const auto& commands = list.Commands();
    const size_t limit = std::min(commands.size(), _previousCommands.size());
    size_t same = 0;
    for (; same < limit; ++same) {
        const DrawCommand& a = commands[same];
        const DrawCommand& b = _previousCommands[same];
        // A sprite freed and another made at its address is not the same picture.
        if (!(a == b) || (a.sprite && a.sprite->PictureSerial() != _previousSerials[same])) break;
        // Equal clip indices can still mean different rectangles, as each list numbers its own
        // clips.
        if (a.clip >= 0 && !(list.Clips()[static_cast<size_t>(a.clip)] == _previousClips[static_cast<size_t>(b.clip)]))
            break;
    }
    return same;
}

void BackdropCache::Remember(const DrawList& list) {
    _previousView = list.View();
    _previousBackground = list.Background();
    _previousCommands.assign(list.Commands().begin(), list.Commands().end());
    _previousClips.assign(list.Clips().begin(), list.Clips().end());
    // Serials are stored as values because a sprite behind an old pointer may be gone by the next
    // frame; old pointers are compared, never followed.
    _previousSerials.resize(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
        const Sprite* sprite = list.Commands()[i].sprite;
        _previousSerials[i] = sprite ? sprite->PictureSerial() : 0;
    }
}

Painter::Stats BackdropCache::Paint(const DrawList& list, Texture& target) {
    // Frames in a row that must share more than the cache before it grows: a frame in which
    // nothing happened to move (no fixed step fell into it) should not cost a new backdrop.
    constexpr int GrowAfterFrames = 8;
    // The comparison has to come first, since Remember overwrites the list it compares with.
    const size_t same = SharedBeginning(list);
    Remember(list);
    const bool fits = _backdrop.Width() == target.Width() && _backdrop.Height() == target.Height();
    _longerFrames = same > _backdropCommands ? _longerFrames + 1 : 0;
    const bool shrink = same < _backdropCommands;
    // With 10 commands cached and 25 shared, seven frames paint from command 10 on and the eighth
    // redraws the backdrop with 25. Without a backdrop there is nothing to wait for.
    const bool grow = same > _backdropCommands && (!HasBackdrop() || _longerFrames >= GrowAfterFrames);
    if (!fits || shrink || grow) {
        _longerFrames = 0;
        if (same == 0) {
            DropBackdrop();
            return _painter.Paint(list, target);
        }
        PaintBackdrop(list, same, target.Width(), target.Height());
    }
    return PaintOver(list, target);
}

Painter::Stats BackdropCache::PaintOver(const DrawList& list, Texture& target) {
    // Equal sizes also keep the copy below within the target's bytes.
    if (_backdrop.Empty() || _backdrop.Width() != target.Width() || _backdrop.Height() != target.Height() ||
        _backdropCommands > list.Size())
        return _painter.Paint(list, target);
    std::memcpy(target.Bytes().data(), _backdrop.Bytes().data(), _backdrop.Bytes().size());
    Painter::Stats stats = _painter.PaintCommands(list, _backdropCommands, list.Size(), target, false);
    // Commands taken from the copy are reported as culled.
    stats.culled += _backdropCommands;
    return stats;
}

}  // namespace Vorn::Platform::Engine
