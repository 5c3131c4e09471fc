/*
 * Pins down how the window decides between drawing with an SDL renderer and painting in software.
 * A settings word becomes a wish, TriesRenderer says whether to make a renderer for it, and Make
 * turns the wish and the facts of that renderer, if there is one, into a verdict with a readable
 * reason. The later tests ask whether a machine has a GPU at all, judged from device nodes under a
 * temporary folder and from two environment variables. Those variables belong to the whole
 * process, so a scope guard changes them and puts them back.
 */
#include "platform/engine/sdl/SdlDrawingChoice.h"

#include "platform/engine/sdl/SdlGpuPresence.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace Vorn::Platform::Engine::Sdl {
namespace {

TEST(SdlDrawingChoiceTest, ReadsTheSettingsWords) {
    EXPECT_EQ(ParseSdlDrawing("auto"), SdlDrawing::Auto);
    EXPECT_EQ(ParseSdlDrawing("gpu"), SdlDrawing::Renderer);
    EXPECT_EQ(ParseSdlDrawing("software"), SdlDrawing::Painter);
    // Matching is exact: other capitals, a foreign word or a trailing space give no value rather
    // than a fallback to Auto.
    for (const char* wrong : {"", "GPU", "opengl", "software "}) EXPECT_FALSE(ParseSdlDrawing(wrong)) << wrong;
}

// The way follows the setting; left to itself, the painter wherever the pixels are made on the CPU,
// whatever SDL reports.
TEST(SdlDrawingChoiceTest, FollowsTheSettingAndWhatRasterises) {
    // Both flags are true, just as for the two GPUs below, so only the last string can tell this
    // rasteriser from hardware.
    const SdlRendererFacts llvmpipe{"opengl", true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const SdlRendererFacts softpipe{"opengles2", true, true, "softpipe"};
    const SdlRendererFacts swrast{"opengl", true, false, "Software Rasterizer"};
    const SdlRendererFacts swiftShader{"opengles2", true, true, "Google SwiftShader"};
    const SdlRendererFacts sdlSoftware{"software", false, false, ""};
    const SdlRendererFacts unaccelerated{"opengl", false, false, "Some GPU"};
    // This GPU's text mentions LLVM as llvmpipe's does, so a match on LLVM alone would wrongly
    // send it to the painter.
    const SdlRendererFacts gpu{"opengl", true, true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"};
    const SdlRendererFacts otherGpu{"opengles2", true, true, "Mali-G78"};
    struct Case {
        SdlDrawing wanted;
        const SdlRendererFacts* renderer;
        bool shown;
        bool painter;
        const char* because;
    };
    // The last field is a fragment looked for in the reason. A request for the renderer holds even
    // for llvmpipe or a hidden window, but when there is no renderer even that request ends in the
    // painter.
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

// Without a sign of a GPU, left to itself the window makes no renderer at all (no OpenGL driver is
// loaded); asked for one, it still makes it.
TEST(SdlDrawingChoiceTest, MakesNoRendererWhereNoGpuCouldDraw) {
    // Passed by address below: null stands for no known objection to a GPU, a string for the
    // reason there is none.
    const std::string noGpu = "no GPU device (/dev/dri/renderD*, /dev/nvidia*) can be opened";
    EXPECT_FALSE(SdlDrawingChoice::TriesRenderer(SdlDrawing::Auto, true, &noGpu));
    EXPECT_TRUE(SdlDrawingChoice::TriesRenderer(SdlDrawing::Auto, true, nullptr));
    EXPECT_FALSE(SdlDrawingChoice::TriesRenderer(SdlDrawing::Auto, false, nullptr)) << "nothing is shown";
    EXPECT_TRUE(SdlDrawingChoice::TriesRenderer(SdlDrawing::Renderer, true, &noGpu));
    EXPECT_TRUE(SdlDrawingChoice::TriesRenderer(SdlDrawing::Renderer, false, nullptr));
    EXPECT_FALSE(SdlDrawingChoice::TriesRenderer(SdlDrawing::Painter, true, nullptr));

    // With the objection passed in, the reason opens with that text and explains the missing
    // renderer as a decision.
    const auto choice = SdlDrawingChoice::Make(SdlDrawing::Auto, nullptr, true, &noGpu);
    EXPECT_TRUE(choice.painter);
    EXPECT_EQ(choice.reason, noGpu + ": a renderer would rasterise on the CPU, so none was made");
    const SdlRendererFacts llvmpipe{"opengl", true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    EXPECT_FALSE(SdlDrawingChoice::Make(SdlDrawing::Renderer, &llvmpipe, true, &noGpu).painter);
}

// Sets an environment variable for a scope (unset: nullptr).
class Environment {
public:
    Environment(const char* name, const char* value) : _name(name) {
        // The old value is copied before setenv or unsetenv runs, as the pointer from getenv may
        // not survive either call.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Environment() {
        if (_old) ::setenv(_name.c_str(), _old->c_str(), 1);
        else ::unsetenv(_name.c_str());
    }

private:
    std::string _name;
    // Has no value when the variable was not set before; the destructor then removes the variable.
    std::optional<std::string> _old;
};

TEST(SdlDrawingChoiceTest, AGpuIsSeenByItsDeviceNodesUnlessSoftwareIsForced) {
    struct Case {
        std::vector<std::string> nodes;  // files made under the fake /dev
        const char* libglAlwaysSoftware;
        const char* galliumDriver;
        bool cpuOnly;
        const char* because;
    };
    // A node counts only with a number after its prefix: renderD128 and nvidia0 do, renderDx,
    // nvidiactl and nvidia-modeset do not. The variables can overrule a node that is there, though
    // LIBGL_ALWAYS_SOFTWARE=0 and GALLIUM_DRIVER=radeonsi leave the GPU standing.
    const Case cases[] = {
        {{}, nullptr, nullptr, true, "no GPU device"},
        {{"dri/card0"}, nullptr, nullptr, true, "no GPU device"},  // a display controller, no render node
        {{"dri/renderDx", "nvidiactl", "nvidia-modeset"}, nullptr, nullptr, true, "no GPU device"},
        {{"dri/renderD128"}, nullptr, nullptr, false, ""},
        {{"nvidia0", "nvidiactl"}, nullptr, nullptr, false, ""},
        {{"dri/renderD128"}, "1", nullptr, true, "LIBGL_ALWAYS_SOFTWARE asks for a software rasteriser"},
        {{"dri/renderD128"}, "0", nullptr, false, ""},
        {{"dri/renderD128"}, nullptr, "llvmpipe", true, "GALLIUM_DRIVER=llvmpipe asks"},
        {{"dri/renderD128"}, nullptr, "radeonsi", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes.empty() ? std::string("no nodes") : c.nodes.front());
        Testing::TempFolder dev;
        std::filesystem::create_directories(dev / "dri");
        for (const auto& node : c.nodes) Testing::TempFolder::Write(dev / node, "");
        // Both variables are set or cleared in every case, so values from the shell that runs the
        // tests cannot sway the result.
        Environment always("LIBGL_ALWAYS_SOFTWARE", c.libglAlwaysSoftware);
        Environment gallium("GALLIUM_DRIVER", c.galliumDriver);
        const auto reason = SdlGpuPresence::OfThisMachine(dev.Path()).CpuOnlyReason();
        EXPECT_EQ(reason.has_value(), c.cpuOnly) << reason.value_or("");
        if (c.cpuOnly && reason) {
            EXPECT_NE(reason->find(c.because), std::string::npos) << *reason;
        }
    }
}

TEST(SdlDrawingChoiceTest, ANodeThisUserCannotOpenIsNoGpu) {
    // Root passes permission checks, so mode 0 would not keep it from opening the node.
    if (::geteuid() == 0) GTEST_SKIP() << "root opens every node";
    Testing::TempFolder dev;
    std::filesystem::create_directories(dev / "dri");
    Testing::TempFolder::Write(dev / "dri" / "renderD128", "");
    // The name alone would count as a GPU, as renderD128 does above; without permissions the open
    // fails, and that has to decide.
    ASSERT_EQ(::chmod((dev / "dri" / "renderD128").c_str(), 0), 0);
    EXPECT_TRUE(SdlGpuPresence::OfThisMachine(dev.Path()).CpuOnlyReason());
}

}  // namespace
}  // namespace Vorn::Platform::Engine::Sdl
