#include "platform/engine/sdl/SdlDrawingChoice.h"

#include <gtest/gtest.h>

#include <optional>

namespace Vorn::Platform::Engine::Sdl {
namespace {

TEST(SdlDrawingChoiceTest, ReadsTheSettingsWords) {
    EXPECT_EQ(ParseSdlDrawing("auto"), SdlDrawing::Auto);
    EXPECT_EQ(ParseSdlDrawing("gpu"), SdlDrawing::Renderer);
    EXPECT_EQ(ParseSdlDrawing("software"), SdlDrawing::Painter);
    for (const char* wrong : {"", "GPU", "opengl", "software "}) EXPECT_FALSE(ParseSdlDrawing(wrong)) << wrong;
}

// The way follows the setting; left to itself, the painter wherever the pixels are made on the CPU,
// whatever SDL reports.
TEST(SdlDrawingChoiceTest, FollowsTheSettingAndWhatRasterises) {
    const SdlRendererFacts llvmpipe{"opengl", true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const SdlRendererFacts softpipe{"opengles2", true, true, "softpipe"};
    const SdlRendererFacts swrast{"opengl", true, false, "Software Rasterizer"};
    const SdlRendererFacts swiftShader{"opengles2", true, true, "Google SwiftShader"};
    const SdlRendererFacts sdlSoftware{"software", false, false, ""};
    const SdlRendererFacts unaccelerated{"opengl", false, false, "Some GPU"};
    const SdlRendererFacts gpu{"opengl", true, true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"};
    const SdlRendererFacts otherGpu{"opengles2", true, true, "Mali-G78"};
    struct Case {
        SdlDrawing wanted;
        const SdlRendererFacts* renderer;
        bool shown;
        bool painter;
        const char* because;
    };
    const Case cases[] = {
        {SdlDrawing::Auto, &llvmpipe, true, true, "opengl (llvmpipe (LLVM 15.0.6, 256 bits)) rasterises on the CPU"},
        {SdlDrawing::Auto, &softpipe, true, true, "on the CPU"},
        {SdlDrawing::Auto, &swrast, true, true, "on the CPU"},
        {SdlDrawing::Auto, &swiftShader, true, true, "on the CPU"},
        {SdlDrawing::Auto, &sdlSoftware, true, true, "software rasterises on the CPU"},
        {SdlDrawing::Auto, &unaccelerated, true, true, "on the CPU"},
        {SdlDrawing::Auto, &gpu, true, false, "is accelerated"},
        {SdlDrawing::Auto, &otherGpu, true, false, "opengles2 (Mali-G78) is accelerated"},
        {SdlDrawing::Auto, nullptr, true, true, "no renderer"},
        {SdlDrawing::Auto, nullptr, false, true, "no frame is shown"},
        {SdlDrawing::Renderer, &llvmpipe, true, false, "asked for: opengl (llvmpipe"},
        {SdlDrawing::Renderer, &sdlSoftware, false, false, "asked for"},
        {SdlDrawing::Renderer, nullptr, true, true, "none could be made"},
        {SdlDrawing::Painter, &gpu, true, true, "software painter was asked for"},
    };
    for (const Case& c : cases) {
        const SdlDrawingChoice choice = SdlDrawingChoice::Make(c.wanted, c.renderer, c.shown);
        const std::string name = c.renderer ? c.renderer->Describe() : "no renderer";
        EXPECT_EQ(choice.painter, c.painter) << name;
        EXPECT_NE(choice.reason.find(c.because), std::string::npos) << name << ": " << choice.reason;
    }
}

}  // namespace
}  // namespace Vorn::Platform::Engine::Sdl
