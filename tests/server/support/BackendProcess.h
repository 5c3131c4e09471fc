#pragma once

#include "platform/Result.h"

#include <signal.h>
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Testing {

// A `vorn-backend` executable of this build in a process of its own, on a free loopback port.
// It gets SIGTERM when the object goes, and also when the test process ends in any other way, so
// that no service outlives its test.
class BackendProcess {
public:
    // Starts it with `arguments` (the port is picked here: "--listen 127.0.0.1:0" comes first)
    // and waits until it listens.
    static Platform::Result<std::unique_ptr<BackendProcess>> Start(const std::vector<std::string>& arguments);

    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    ~BackendProcess();

    int Port() const { return _port; }
    // What it wrote to standard error so far: its log.
    std::string Output() const;
    // SIGTERM (or the signal given), then its exit status (as waitpid gives it).
    int Stop(int signal = SIGTERM);

private:
    BackendProcess(pid_t pid, int output);
    void Collect();

    pid_t _pid;
    int _output;
    int _port = 0;
    mutable std::mutex _mutex;
    std::string _text;
    std::thread _reader;
};

}  // namespace Vorn::Testing
