/*
 * Keeps the application's state for the frame loop to read. A focus or pause report sets its flag
 * at once but only queues the change, so HasFocus and IsPaused can be ahead of what components
 * have been told.
 */
#include "platform/engine/core/Application.h"

#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

Application::Application(ApplicationInfo info) : _info(std::move(info)) { _changes.reserve(8); }

void Application::OpenURL(std::string_view url) {
    Log::Info("OpenURL: {0}", url);
    _openedUrls.emplace_back(url);
    // The opener gets the recorded copy.
    if (_urlOpener) _urlOpener(_openedUrls.back());
}

void Application::Quit() {
    if (_quitRequested) return;
    _quitRequested = true;
    Log::Info("Application: quit requested");
}

void Application::ReportFocus(bool hasFocus) {
    if (hasFocus == _focus) return;
    _focus = hasFocus;
    _changes.push_back({Change::Kind::Focus, hasFocus});
}

void Application::ReportPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _changes.push_back({Change::Kind::Pause, paused});
}

}  // namespace Vorn::Platform::Engine
