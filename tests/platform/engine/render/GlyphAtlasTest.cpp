#include "platform/engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vorn::Platform::Engine {
namespace {

GlyphBitmap Mask(int w, int h, uint8_t alpha) {
    GlyphBitmap g;
    g.width = w;
    g.height = h;
    g.alpha.assign(static_cast<size_t>(w) * h, alpha);
    return g;
}

// Masks are placed once each, apart, with their coverage in every channel and clear texels around
// them; the rows to upload cover what was placed; a full atlas refuses, and so does a broken mask.
TEST(GlyphAtlas, PlacesEachMaskOnceApartAndTellsTheRowsToUpload) {
    GlyphAtlas atlas(32);
    std::vector<GlyphBitmap> masks;
    for (int i = 0; i < 6; ++i) masks.push_back(Mask(7 + i, 5 + i, static_cast<uint8_t>(40 * (i + 1))));
    std::vector<GlyphAtlas::Placement> at;
    for (const GlyphBitmap& m : masks) {
        const auto placed = atlas.Place(m);
        ASSERT_TRUE(placed);
        EXPECT_LT(atlas.DirtyBegin(), atlas.DirtyEnd());
        EXPECT_LE(atlas.DirtyBegin(), placed->y);
        EXPECT_GE(atlas.DirtyEnd(), placed->y + m.height);
        at.push_back(*placed);
    }
    atlas.MarkUploaded();
    const auto again = atlas.Place(masks[2]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, at[2].x);
    EXPECT_EQ(again->y, at[2].y);
    EXPECT_EQ(atlas.DirtyBegin(), atlas.DirtyEnd()) << "nothing new to upload";

    // Every texel belongs to at most one mask, and those of no mask are clear.
    const Texture& pixels = atlas.Pixels();
    for (int y = 0; y < atlas.Size(); ++y)
        for (int x = 0; x < atlas.Size(); ++x) {
            int owners = 0;
            uint8_t expected = 0;
            for (size_t i = 0; i < masks.size(); ++i)
                if (x >= at[i].x && x < at[i].x + masks[i].width && y >= at[i].y && y < at[i].y + masks[i].height) {
                    ++owners;
                    expected = masks[i].alpha[0];
                }
            ASSERT_LE(owners, 1) << x << "," << y;
            for (int c = 0; c < 4; ++c) ASSERT_EQ(pixels.Pixel(x, y)[c], expected) << x << "," << y;
            // Next to a mask, a clear texel.
            if (owners == 1)
                for (size_t i = 0; i < masks.size(); ++i) {
                    const bool beside = (x == at[i].x - 1 || x == at[i].x + masks[i].width) && y >= at[i].y &&
                                        y < at[i].y + masks[i].height;
                    ASSERT_FALSE(beside) << "mask " << i << " touches another at " << x << "," << y;
                }
        }

    const GlyphBitmap big = Mask(31, 31, 255);
    EXPECT_FALSE(atlas.Place(big)) << "no room left";
    GlyphBitmap broken = Mask(4, 4, 255);
    broken.alpha.resize(3);
    EXPECT_FALSE(atlas.Place(broken));
}

}  // namespace
}  // namespace Vorn::Platform::Engine
