/*
 * Collects request latencies and outcome counts. Samples are appended unsorted and ordered only
 * when a percentile is asked for, so adding stays cheap. Merge folds one collection into another
 * and leaves the source unchanged, which lets interval figures roll up into a total.
 */
#include "LatencyStats.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Load {

void LatencyStats::AddOk(double ms, bool retried) {
    _ms.push_back(ms);
    _sorted = false;
    _maxMs = std::max(_maxMs, ms);
    if (retried) ++_retried;
}

void LatencyStats::AddFailure(double ms, const std::string& kind) {
    _ms.push_back(ms);
    _sorted = false;
    _maxMs = std::max(_maxMs, ms);
    ++_failuresByKind[kind];
}

void LatencyStats::Merge(const LatencyStats& other) {
    _ms.insert(_ms.end(), other._ms.begin(), other._ms.end());
    _sorted = false;
    _maxMs = std::max(_maxMs, other._maxMs);
    _saves += other._saves;
    _retried += other._retried;
    for (const auto& [kind, count] : other._failuresByKind) _failuresByKind[kind] += count;
    for (const auto& [kind, count] : other._retriesByKind) _retriesByKind[kind] += count;
}

// Nearest-rank percentile: for 5 samples and 0.5, ceil(2.5) gives rank 3, so index 2 is returned.
// The clamps keep fractions of 0 and above 1 inside the vector.
double LatencyStats::Percentile(double fraction) {
    if (_ms.empty()) return 0;
    if (!_sorted) {
        std::sort(_ms.begin(), _ms.end());
        _sorted = true;
    }
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(_ms.size())));
    return _ms[std::min(_ms.size() - 1, rank == 0 ? 0 : rank - 1)];
}

int64_t LatencyStats::Failed() const {
    int64_t failed = 0;
    for (const auto& [kind, count] : _failuresByKind) failed += count;
    return failed;
}

// Matches substrings because callers put an action name before the kind, as in "save http 503".
// The tests are joined with "or", so a kind counts once even if several match.
int64_t LatencyStats::FailedUnavailable() const {
    int64_t failed = 0;
    for (const auto& [kind, count] : _failuresByKind) {
        const bool unavailable = kind.find("transport") != std::string::npos || kind.find("http 502") != std::string::npos ||
                                 kind.find("http 503") != std::string::npos || kind.find("http 504") != std::string::npos;
        if (unavailable) failed += count;
    }
    return failed;
}

std::string LatencyStats::Describe(const std::map<std::string, int64_t>& counts) const {
    if (counts.empty()) return "none";
    std::string text;
    for (const auto& [kind, count] : counts) {
        if (!text.empty()) text += ", ";
        text += kind + ": " + std::to_string(count);
    }
    return text;
}

}  // namespace Vorn::Load
