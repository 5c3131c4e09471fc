/*
 * Turns activity calls into requests on the Application, which the frame loop acts on later. Each
 * call is recorded before its name is checked, so unknown methods appear in the record too.
 */
#include "platform/engine/core/AndroidBridge.h"

#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

bool AndroidBridge::CallActivity(std::string_view method) {
    _calls.push_back("activity." + std::string(method));
    if (method == "finish") {
        Log::Info("AndroidBridge: activity finish");
        _application.Quit();
        return true;
    }
    if (method == "moveTaskToBack") {
        // Components get changes in the order reported, so focus loss arrives before the pause.
        _application.ReportFocus(false);
        _application.ReportPause(true);
        return true;
    }
    Log::Warning("AndroidBridge: no activity method {0}", method);
    return false;
}

bool AndroidBridge::CallStatic(std::string_view className, std::string_view method) {
    _calls.push_back(std::string(className) + "." + std::string(method));
    Log::Info("AndroidBridge: {0}.{1} is not available off the device", className, method);
    return false;
}

}  // namespace Vorn::Platform::Engine
