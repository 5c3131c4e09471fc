#pragma once

#include <functional>

namespace Vorn::Controller::Backend {

// Starts the application afresh: the app-wide container with every instance bound in it (the
// backend client and its session too) is destroyed, and the scene with the given build index is
// loaded, which builds the app-wide container anew.
//
// DoNow only asks: the application tears down and reloads at the end of the current frame, so
// code after the call, in the same callback, still runs on living objects. The application
// installs how it restarts with SetHandler; without one, DoNow logs an error and does nothing.
class Restart {
public:
    Restart() = delete;

    using Handler = std::function<void(int buildIndex)>;

    static void DoNow(int index);

    // Installs the application's restart (none: clears it).
    static void SetHandler(Handler handler);
};

}  // namespace Vorn::Controller::Backend
