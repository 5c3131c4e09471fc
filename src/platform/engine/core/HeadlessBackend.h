#pragma once

#include "platform/engine/core/IBackend.h"
#include "platform/engine/render/BitmapFont.h"

#include <string>
#include <vector>

namespace Vorn::Platform::Engine {

// No window, no clock: for tests, the automation tool and simulations. Frame times are whatever
// the caller passes to Engine::RunFrame (or the fixed `frameTime` for Engine::Run), so runs are
// deterministic. Text uses the built-in bitmap font. The first poll reports that the application
// has the focus, as a device does when the app comes up.
class HeadlessBackend final : public IBackend {
public:
    explicit HeadlessBackend(int width = 540, int height = 960, double frameTime = 1.0 / 60.0);

    void PollEvents(Input& input, Application& application) override;
    double FrameTime() override { return _frameTime; }
    bool PresentsFrames() const override { return false; }
    void Present(const DrawList& frame) override;
    int ScreenWidth() const override { return _width; }
    int ScreenHeight() const override { return _height; }
    IGlyphSource& Glyphs() override { return _font; }
    void OpenUrl(const std::string& url) override { _openedUrls.push_back(url); }
    bool TakeScreenshotRequest() override { return false; }

    void SetScreenSize(int width, int height);
    void SetFrameTime(double seconds) { _frameTime = seconds; }
    int PresentedFrames() const { return _presented; }
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    BitmapFont _font;
    std::vector<std::string> _openedUrls;
    int _width;
    int _height;
    double _frameTime;
    int _presented = 0;
    bool _reportedFocus = false;
};

}  // namespace Vorn::Platform::Engine
