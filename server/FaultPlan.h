#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Vorn::Server {

// Faults that the test controls arm: the next `count` calls of an operation wait `delayMs` and
// then, when `status` is not 0, answer that status instead of running. Per process.
class FaultPlan {
public:
    struct Fault {
        int count = 0;
        int status = 0;
        int64_t delayMs = 0;
    };

    void Arm(const std::string& operation, Fault fault);
    void Clear();
    // Takes one call's share of the fault armed for the operation, if any.
    Fault Take(const std::string& operation);

private:
    std::mutex _mutex;
    std::map<std::string, Fault> _faults;
};

}  // namespace Vorn::Server
