#pragma once

#include "LatencyStats.h"
#include "LoadSettings.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vorn::Load {

// What the run acknowledged, for the end check: per account the highest revision a save was
// answered 204 for, and the inbox messages answered 204 (by recipient) and those the recipient
// has seen (read in its inbox, perhaps deleted since), with the numbers it saw each under.
struct Acknowledged {
    std::map<std::string, int64_t> revisions;                  // uid -> revision
    std::map<std::string, std::set<std::string>> messages;     // recipient uid -> message ids
    std::map<std::string, std::map<std::string, std::set<int64_t>>> seen;  // recipient uid -> message id -> seqIds
};

// N simulated players against the balancer, on one thread: libcurl's multi interface carries
// every request, players in think time cost nothing but an entry in a timer heap.
class LoadRun {
public:
    explicit LoadRun(LoadSettings settings);
    // Seeds the graph, runs the players for the settings' time, printing a line per interval.
    // Answers false when the run could not start (a line on stderr says why).
    bool Run();
    const Acknowledged& Acks() const { return _acks; }
    LatencyStats& Total() { return _total; }
    int PlayersReady() const { return _ready; }
    double ElapsedSeconds() const { return _elapsed; }

private:
    LoadSettings _settings;
    Acknowledged _acks;
    LatencyStats _total;
    int _ready = 0;
    double _elapsed = 0;
};

}  // namespace Vorn::Load
