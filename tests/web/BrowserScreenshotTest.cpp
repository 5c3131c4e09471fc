// The page's frame next to the desktop painter's frame of the same state: the same seed, the same
// virtual start time, the same number of fixed 1/60 s frames, a fresh player on the login screen.
// Both ways the page draws (WebGL and the software painter into a 2D canvas) must give the
// painter's picture within its tolerance. The pictures are left in the working folder
// (screenshots/browser-*.png) to look at.
#include "apps/CliProcess.h"
#include "platform/engine/render/ImageEncoding.h"
#include "support/ImageDifference.h"
#include "web/WebGameFixture.h"

#include <fmt/format.h>

namespace Vorn::Testing {
namespace {

using Platform::Engine::ImageEncoding;
using Platform::Engine::Texture;

constexpr int Frames = 60;
constexpr int Seed = 3;
constexpr const char* StartTime = "1700000000";

class BrowserScreenshot : public WebGameFixture, public ::testing::WithParamInterface<const char*> {};

// The painter's frame: `vorn --headless` with a fresh data folder.
std::optional<Texture> DesktopFrame(const std::filesystem::path& folder) {
    const std::string file = (folder / "desktop.png").string();
    const auto run = RunGame({"--headless", "--frames", std::to_string(Frames), "--seed", std::to_string(Seed),
                              "--start-time", StartTime, "--data", (folder / "desktop-data").string(), "--screenshot",
                              file});
    if (run.exitCode != 0) {
        ADD_FAILURE() << "vorn --headless: " << run.err;
        return std::nullopt;
    }
    auto bytes = ImageEncoding::ReadFile(file);
    auto decoded = bytes ? ImageEncoding::Decode(*bytes) : Platform::Result<Texture>::Failure("no file");
    if (!decoded) {
        ADD_FAILURE() << file << ": " << decoded.ErrorMessage();
        return std::nullopt;
    }
    return std::move(*decoded);
}

TEST_P(BrowserScreenshot, ThePageDrawsThePaintersFrameOfTheSameState) {
    const std::string renderer = GetParam();
    auto desktop = DesktopFrame(data.Path());
    ASSERT_TRUE(desktop);

    auto page = OpenGame(fmt::format("seed={}&start={}&fixedstep=1&frames={}&renderer={}", Seed, StartTime, Frames, renderer));
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitState(*page, "s.frame >= " + std::to_string(Frames)));
    EXPECT_EQ(*page->Evaluate("vorn.renderer"), renderer);
    // Stepping has stopped: the frame stays as it is.
    EXPECT_TRUE(page->WaitFor("new Promise(done => { const f = vorn.state().frame; "
                              "requestAnimationFrame(() => requestAnimationFrame(() => done(vorn.state().frame === f))); })"));
    auto png = page->Screenshot();
    ASSERT_TRUE(png) << png.ErrorMessage();
    auto shot = ImageEncoding::Decode(*png);
    ASSERT_TRUE(shot) << shot.ErrorMessage();

    std::filesystem::create_directories("screenshots");
    (void)ImageEncoding::WriteFile("screenshots/browser-" + renderer + ".png", *png);
    (void)ImageEncoding::WritePng("screenshots/browser-desktop.png", *desktop);
    ASSERT_EQ(shot->Width(), desktop->Width());
    ASSERT_EQ(shot->Height(), desktop->Height());
    const auto difference = ImageDifference::Between(*shot, *desktop);
    EXPECT_LE(difference.meanPerChannel, ImageDifference::MeanTolerance) << renderer << ": mean difference per channel";
    EXPECT_LE(difference.farShare, ImageDifference::FarShareTolerance)
        << renderer << ": share of pixels off by more than 32/255";
    RecordProperty("mean_difference", fmt::format("{:.3f}", difference.meanPerChannel));
    RecordProperty("far_share", fmt::format("{:.5f}", difference.farShare));
}

INSTANTIATE_TEST_SUITE_P(Renderers, BrowserScreenshot, ::testing::Values("canvas", "webgl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Vorn::Testing
