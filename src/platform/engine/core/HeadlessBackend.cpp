/*
 * Serves the engine with a settable screen size and frame time, and counts presented frames
 * instead of showing them.
 */
#include "platform/engine/core/HeadlessBackend.h"

#include "platform/engine/core/Application.h"

namespace Vorn::Platform::Engine {

HeadlessBackend::HeadlessBackend(int width, int height, double frameTime)
    : _width(width < 1 ? 1 : width), _height(height < 1 ? 1 : height), _frameTime(frameTime) {}

void HeadlessBackend::PollEvents(Input&, Application& application) {
    // Reporting just once lets a test take the focus away without the next poll giving it back.
    if (_reportedFocus) return;
    _reportedFocus = true;
    application.ReportFocus(true);
}

void HeadlessBackend::Present(const DrawList&) { ++_presented; }

void HeadlessBackend::SetScreenSize(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
}

}  // namespace Vorn::Platform::Engine
