#pragma once

#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cstdlib>

namespace Vorn::Testing {

// How far two pictures of the same size are apart, over their colour channels: the mean absolute
// difference per channel (in 1/255) and the share of pixels off by more than 32/255 in some
// channel. The painter's tolerance for the same frame is a mean of at most 1/255 and at most
// 0.5 % of the pixels that far off (edges of shapes that fall one pixel over, rounding of tilted
// quads).
struct ImageDifference {
    double meanPerChannel = 0;
    double farShare = 0;

    static constexpr double MeanTolerance = 1.0;
    static constexpr double FarShareTolerance = 0.005;

    bool WithinPainterTolerance() const { return meanPerChannel <= MeanTolerance && farShare <= FarShareTolerance; }

    // The pictures must have the same size.
    static ImageDifference Between(const Platform::Engine::Texture& a, const Platform::Engine::Texture& b) {
        long total = 0;
        size_t far = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                const uint8_t* p = a.Pixel(x, y);
                const uint8_t* q = b.Pixel(x, y);
                int worst = 0;
                for (int k = 0; k < 3; ++k) {
                    const int d = std::abs(p[k] - q[k]);
                    total += d;
                    worst = std::max(worst, d);
                }
                far += worst > 32 ? 1 : 0;
            }
        const double pixels = static_cast<double>(a.Width()) * a.Height();
        return {static_cast<double>(total) / (3.0 * pixels), static_cast<double>(far) / pixels};
    }
};

}  // namespace Vorn::Testing
