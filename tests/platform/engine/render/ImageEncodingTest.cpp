/*
 * Checks that undecodable bytes and an unwritable path come back as false results with a message,
 * and that a PNG round trip keeps the pixels.
 */
#include "platform/engine/render/ImageEncoding.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

TEST(ImageEncoding, DamagedDataAndUnwritablePathsAreErrorValues) {
    auto decoded = ImageEncoding::Decode({1, 2, 3, 4});
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.ErrorMessage().find("unreadable image"), std::string::npos);
    Status written = ImageEncoding::WritePng("/nonexistent-folder/x.png", Texture(2, 2));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.ErrorMessage(), "cannot write /nonexistent-folder/x.png");
    Texture t(3, 2, Color::Green());
    // PNG is lossless, so the decoded bytes have to match exactly, with no tolerance.
    auto back = ImageEncoding::Decode(ImageEncoding::EncodePng(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.Value().Bytes(), t.Bytes());
}

}  // namespace
}  // namespace Vorn::Platform::Engine
