#pragma once

#include "server/IStorageObserver.h"
#include "server/http/HttpServerStats.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Server {

// The service's counters for operators, written out in the Prometheus text format: requests by
// operation and status, their latency, the HTTP server's connections and workers, and what the
// storage reports of its commits.
class ServiceMetrics : public IStorageObserver {
public:
    ServiceMetrics();

    void Request(const std::string& operation, int status, std::chrono::microseconds took);
    void Committed(std::chrono::microseconds took, int groupSize) override;
    void WaitedForConnection(std::chrono::microseconds waited) override;

    // The exposition text, with the HTTP server's figures of this moment.
    std::string Text(const HttpServerStats& http) const;

private:
    // Cumulative buckets over fixed upper bounds, as Prometheus histograms are.
    class Histogram {
    public:
        explicit Histogram(const std::vector<double>* bounds) : _bounds(bounds), _counts(bounds->size(), 0) {}
        void Add(double value);
        void Write(std::string& out, const std::string& name, const std::string& labels) const;

    private:
        const std::vector<double>* _bounds;
        std::vector<uint64_t> _counts;
        uint64_t _count = 0;
        double _sum = 0;
    };

    mutable std::mutex _mutex;
    std::map<std::pair<std::string, int>, uint64_t> _requests;
    std::map<std::string, Histogram> _latency;
    Histogram _commitTime;
    Histogram _groupSize;
    Histogram _poolWait;
};

}  // namespace Vorn::Server
