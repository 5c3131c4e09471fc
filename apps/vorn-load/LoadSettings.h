#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Load {

// What one run of vorn-load does: where, how many players, how long and how they behave.
struct LoadSettings {
    std::string backendUrl;  // the balancer, ending in "/"
    std::string caFile;      // extra CA for the balancer's certificate; empty: the system's
    std::string graphUrl;    // a loopback instance with --test-controls: seeding and graph logins
    std::string storeSeed;   // 32 raw bytes: the stand-in store's signing key; empty: no payments
    std::string checkDb;     // libpq URI for the end check; empty: no check
    std::string summaryFile; // a JSON summary at the end, for scripts
    std::string idPrefix;    // makes this run's graph ids unique on a database used before
    int players = 100;
    double rampSeconds = 5;
    double seconds = 30;
    double thinkMs = 1000;        // mean of the exponential think time between a player's requests
    double reportSeconds = 5;
    int retryDelayMs = 250;       // before the one retry of a failed request
    long timeoutSeconds = 25;     // a request's whole time, connect included
    int friendsPerPlayer = 4;
};

}  // namespace Vorn::Load
