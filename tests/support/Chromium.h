#pragma once

#include "platform/Result.h"
#include "platform/store/TempFolder.h"
#include "support/DevToolsPage.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vorn::Testing {

class DevToolsConnection;

// A headless Chromium of its own for a test: a fresh profile in a temporary folder, DevTools on a
// loopback port the browser picks, WebGL through SwiftShader (there is no GPU headless). The
// browser runs in a process group of its own, which is killed with the object (and, should the
// test process die first, the browser gets SIGKILL with it); the profile goes with the object.
class Chromium {
public:
    struct Settings {
        std::string program = "/usr/bin/chromium";
        std::vector<std::string> extraArguments;
        std::chrono::milliseconds startTimeout{30'000};
    };

    static Platform::Result<std::unique_ptr<Chromium>> Start();
    static Platform::Result<std::unique_ptr<Chromium>> Start(const Settings& settings);
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    // A new page (a target of its own, attached), at about:blank. With `ownStorage` it lives in a
    // browser context of its own: its storage and cookies are not those of any other page.
    // Pages may outlive the browser; their calls then fail.
    Platform::Result<std::unique_ptr<DevToolsPage>> OpenPage(bool ownStorage = false,
                                                            const DevToolsPage::Viewport& viewport = {});

    pid_t ProcessGroup() const { return _pid; }
    // The temporary folder of the profile and the browser's output; removed with the object.
    const std::filesystem::path& ProfileFolder() const { return _profile.Path(); }
    // What the browser wrote to its standard output and error so far.
    std::string Output() const;

private:
    Chromium() = default;
    void Kill();

    TempFolder _profile;
    pid_t _pid = -1;
    std::shared_ptr<DevToolsConnection> _connection;
};

}  // namespace Vorn::Testing
