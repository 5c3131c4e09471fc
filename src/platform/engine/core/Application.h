#pragma once

#include "platform/engine/core/ApplicationInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

// The application as the engine sees it: who it is, where its files go, whether it has the focus
// or is paused, links it opened and whether it should quit.
//
// Focus and pause changes are reported by the back end (window focus, minimising) or by tests;
// a change is delivered to components (OnApplicationFocus / OnApplicationPause) at the start of
// the next frame, and a report that changes nothing is dropped. The application starts without
// focus and not paused; the back ends report the first focus when the app is up.
class Application {
public:
    explicit Application(ApplicationInfo info);

    const std::string& Identifier() const { return _info.identifier; }
    const std::string& Version() const { return _info.version; }
    const std::string& DataFolder() const { return _info.dataFolder; }

    // Logs "OpenURL: {0}", records the link and hands it to the back end's opener, if one is set
    // (the window back end passes it to the desktop; headless only records).
    void OpenURL(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    void SetUrlOpener(std::function<void(const std::string&)> opener) { _urlOpener = std::move(opener); }

    // Asks the frame loop to end after the current frame. Logged once.
    void Quit();
    bool IsQuitRequested() const { return _quitRequested; }

    bool HasFocus() const { return _focus; }
    bool IsPaused() const { return _paused; }
    void ReportFocus(bool hasFocus);
    void ReportPause(bool paused);

    // Changes reported since the last frame, in order; taken by the engine at the frame's start.
    struct Change {
        enum class Kind { Focus, Pause } kind;
        bool value;
    };
    const std::vector<Change>& PendingChanges() const { return _changes; }
    void ClearPendingChanges() { _changes.clear(); }

private:
    ApplicationInfo _info;
    std::vector<std::string> _openedUrls;
    std::function<void(const std::string&)> _urlOpener;
    std::vector<Change> _changes;
    bool _quitRequested = false;
    bool _focus = false;
    bool _paused = false;
};

}  // namespace Vorn::Platform::Engine
