#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vorn::Load {

// Latencies and outcomes of finished requests, for one report interval or the whole run.
class LatencyStats {
public:
    void AddOk(double ms, bool retried);
    // A request that failed for good (after its retry), by kind ("http 503", "curl timeout", ...).
    void AddFailure(double ms, const std::string& kind);
    void AddSave() { ++_saves; }
    // What happened at the first try of a request that then succeeded on its retry.
    void AddRetry(const std::string& firstKind) { ++_retriesByKind[firstKind]; }
    void Merge(const LatencyStats& other);

    // The latency below which `fraction` of the requests finished (0 when there are none).
    double Percentile(double fraction);
    double MaxMs() const { return _maxMs; }
    int64_t Requests() const { return static_cast<int64_t>(_ms.size()); }
    int64_t Saves() const { return _saves; }
    int64_t Retried() const { return _retried; }
    int64_t Failed() const;
    // Of those, the ones the service never answered (transport errors) or answered 502/503/504.
    int64_t FailedUnavailable() const;
    const std::map<std::string, int64_t>& FailuresByKind() const { return _failuresByKind; }
    const std::map<std::string, int64_t>& RetriesByKind() const { return _retriesByKind; }
    std::string Describe(const std::map<std::string, int64_t>& counts) const;

private:
    std::vector<double> _ms;
    bool _sorted = true;
    double _maxMs = 0;
    int64_t _saves = 0;
    int64_t _retried = 0;
    std::map<std::string, int64_t> _failuresByKind;
    std::map<std::string, int64_t> _retriesByKind;
};

}  // namespace Vorn::Load
