#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

class Application;

// The stand-in for calls into the Android runtime. Off the device there is no Java side: the calls
// the game relies on are carried out in their desktop meaning and every call is recorded, so tests
// can see it was made.
//
// Activity calls: "finish" ends the application (Application::Quit); "moveTaskToBack" pauses it
// (focus lost, paused). Any other method is logged as a warning
// ("AndroidBridge: no activity method {0}") and does nothing.
class AndroidBridge {
public:
    explicit AndroidBridge(Application& application) : _application(application) {}

    // True when the method is known.
    bool CallActivity(std::string_view method);
    // A static Java method of a plug-in class: recorded and logged; returns false (nothing to
    // call off the device).
    bool CallStatic(std::string_view className, std::string_view method);

    // Every call in order, as "activity.finish" or "com.example.Plugin.init".
    const std::vector<std::string>& Calls() const { return _calls; }

private:
    Application& _application;
    std::vector<std::string> _calls;
};

}  // namespace Vorn::Platform::Engine
