#include "art/SpriteFactory.h"

#include "platform/engine/render/SpriteRegistry.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Vorn::Content {
namespace {
using namespace Vorn::Platform::Engine;
using Platform::LogCapture;

// Share of pixels with some ink: a blank or a full square is no picture.
double InkShare(const Texture& t) {
    int ink = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) ink += t.Pixel(x, y)[3] > 0 ? 1 : 0;
    return static_cast<double>(ink) / (t.Width() * t.Height());
}

TEST(SpriteFactory, RegistersEveryNamedPictureAndEachHasAShape) {
    LogCapture capture;
    SpriteRegistry sprites;
    SpriteFactory::RegisterAll(sprites);
    for (const auto& name : SpriteFactory::Names()) {
        ASSERT_TRUE(sprites.Has(name)) << name;
        double share = InkShare(sprites.Get(name)->GetTexture());
        EXPECT_GT(share, 0.05) << name;
    }
    EXPECT_EQ(capture.Lines().size(), 0u);
    for (const char* icon : {"coin", "shield", "bolt", "mask", "hammer", "bag"})
        EXPECT_LT(InkShare(sprites.Get(icon)->GetTexture()), 0.95) << icon;
}

TEST(SpriteFactory, PicturesAreTellableApart) {
    // Pixels kept as text: g++ 12 misreads the inlined comparison of byte vectors in a set.
    std::set<std::string> distinct;
    auto pixels = [](const auto& texture) {
        const auto& bytes = texture.Bytes();
        return std::string(bytes.begin(), bytes.end());
    };
    for (int i = 0; i < 10; ++i) distinct.insert(pixels(SpriteFactory::Character(i)));
    for (int i = 0; i < 10; ++i) distinct.insert(pixels(SpriteFactory::Location(i)));
    EXPECT_EQ(distinct.size(), 20u);
    // A coin is gold in its middle ring, a shield blue, a bolt yellow.
    Color coin = SpriteFactory::Coin().At(64, 30);
    EXPECT_GT(coin.r, 0.9f);
    EXPECT_LT(coin.b, 0.3f);
    Color shield = SpriteFactory::Shield().At(40, 40);
    EXPECT_GT(shield.b, 0.6f);
    Color bolt = SpriteFactory::Bolt().At(70, 60);
    EXPECT_GT(bolt.r, 0.9f);
    EXPECT_GT(bolt.g, 0.8f);
}

}  // namespace
}  // namespace Vorn::Content
