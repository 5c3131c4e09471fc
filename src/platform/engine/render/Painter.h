#pragma once

#include "platform/engine/core/Transform2D.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {

// The software back end: executes a draw list into an RGBA texture on the CPU, for headless
// screenshots, cameras, tests and windows without an accelerated renderer.
//
// Pixels are sampled at their centres (nearest texel) and blended "over" the target with integer
// arithmetic on the sprites' premultiplied pixels; texture coordinates step across a row in 16.16
// fixed point, and each row's span inside the quad is solved once, so the inner loops neither test
// bounds nor call anything. An upright quad (scaled or mirrored, as nearly all are) works out the
// texel column of each of its pixel columns and the texel row of each row once, and its runs go
// through the blending loops of PixelSpans, four pixels at a time where the machine has SSE2. Opaque
// texels are copied, transparent ones skipped, untinted sprites read as they are; a run of an
// opaque picture that reads the same texel row as the row above is copied from it, and a
// translucent colour drawn right over exactly the pixels of an opaque picture is blended in while
// the picture is copied. Everything below the last opaque quad that covers the whole target is left
// out, since nobody could see it, and the rows of the largest opaque upright quads (the machine's
// window, the reels' drums) are skipped in whatever lies under them.
//
// Compared with a float rasteriser of the same list, colours differ by at most 1/255 per channel
// inside shapes; along a shape's edge a pixel whose centre lies on the edge may fall on the other
// side (rounding of the coordinates).
class Painter {
public:
    struct Stats {
        // Commands drawn, and commands left out under an opaque full-target quad.
        size_t drawn = 0;
        size_t culled = 0;
        // Target pixels the drawn commands covered (overdraw counted).
        size_t pixels = 0;
    };

    // Draws `list` (its view scaled onto the whole target) over the list's background.
    Stats Paint(const DrawList& list, Texture& target);
    // Whether hidden parts are left out (on by default; off only to compare, same pixels).
    void SetCulling(bool culling) { _culling = culling; }
    // Whether the blending loops take four pixels at a time where the machine can (on by default;
    // off, the portable one-at-a-time loops, the reference: same pixels).
    void SetVectorized(bool vectorized) { _vectorized = vectorized; }
    // How many opaque quads at most hide what lies under them.
    static constexpr size_t MaxCovers = 8;

    // Draws commands [first, end) of `list` (clamped to its size) over the list's background when
    // `clear`, else over what the target holds; as far as hiding goes, the list ends at `end`.
    // A backdrop cache (BackdropCache) paints a list in two such parts.
    Stats PaintCommands(const DrawList& list, size_t first, size_t end, Texture& target, bool clear);

    // The map from world coordinates (y up) onto the pixels of a target of that size showing `view`.
    static Transform2D WorldToTarget(const Rect& view, int width, int height);
    // A clip rectangle of the world in whole target pixels (half-open), as both back ends use it.
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    static PixelRect ClipToPixels(const Transform2D& worldToTarget, const Rect& worldClip, int width, int height);
    // Whether a quad's map onto the target neither turns nor shears it.
    static bool IsUpright(const Transform2D& quadToTarget);
    // The pixels (within `clip`) an upright quad showing a `width` × `height` picture paints, with
    // the texel column of each of its pixel columns in `columns` and the texel row (from the
    // picture's top) of each of its pixel rows in `rows`; empty when no pixel centre lies inside.
    // Another back end that draws these pixels from these texels draws what the painter draws.
    static PixelRect MapUpright(const Transform2D& quadToTarget, int width, int height, const PixelRect& clip,
                                std::vector<int32_t>& columns, std::vector<int32_t>& rows);
    // Opaque upright rectangles drawn later than a quad: their pixels are skipped in its rows.
    struct CoverRects {
        const PixelRect* rects = nullptr;
        size_t count = 0;
    };
    // The command drawn after a quad, with its clip: a translucent colour over exactly the pixels of
    // an opaque picture is blended in while the picture is copied.
    struct Veil {
        const DrawCommand* command = nullptr;
        PixelRect clip{0, 0, 0, 0};
        Transform2D worldToTarget;
    };

private:
    // `veiled`: whether the veil was drawn too.
    size_t Draw(const DrawCommand& command, const PixelRect& clip, const Transform2D& worldToTarget, Texture& target,
                const CoverRects& cover, const Veil& veil, bool& veiled);
    template <typename ClipOf>
    void FindCovers(const DrawList& list, size_t start, size_t end, const Transform2D& worldToTarget, ClipOf&& clipOf);

    struct Candidate {
        PixelRect rect;
        size_t owner;
        long area;
    };
    bool _culling = true;
    bool _vectorized = true;
    // The texel column of each pixel column of the quad being drawn, and the texel row of each row.
    std::vector<int32_t> _columns;
    std::vector<int32_t> _rows;
    // The covers of the list being painted, in drawing order, and the commands they belong to.
    std::vector<PixelRect> _covers;
    std::vector<size_t> _coverOwners;
    std::vector<Candidate> _candidates;
};

}  // namespace Vorn::Platform::Engine
