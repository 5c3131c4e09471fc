/*
 * Gathers request, commit and connection-wait measurements and renders them as Prometheus text.
 * The recording methods turn durations into seconds and add them to histograms under one mutex.
 * Text takes the same mutex, so a scrape sees no half-recorded measurement. The HTTP server's
 * figures are not stored here: the caller hands them to Text, which prints them between the
 * request and storage metrics.
 */
#include "server/ServiceMetrics.h"

#include <fmt/format.h>

namespace Vorn::Server {

namespace {

// Upper bounds in ascending order. A histogram keeps a pointer to its list and sizes its counts
// from it once, so the lists must stay unchanged while histograms exist.
const std::vector<double> SecondsBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                           0.1,    0.25,  0.5,    1,     2.5,  5,     10};
const std::vector<double> GroupBounds = {1, 2, 4, 8, 16, 32, 64, 128, 256};

double Seconds(std::chrono::microseconds took) { return static_cast<double>(took.count()) / 1e6; }

// A label value with the characters the format escapes escaped.
std::string Label(const std::string& text) {
    // A backslash or quote gets a backslash put before it and is then copied, while a newline is
    // replaced by two characters and skips the copy. Unescaped, a quote in an operation name would
    // end the label value early.
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '"') out.push_back('\\');
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Called once per metric name, before its samples. The help text goes in unescaped, so it must
// hold no newline or backslash.
void Header(std::string& out, const char* name, const char* type, const char* help) {
    out += fmt::format("# HELP {0} {2}\n# TYPE {0} {1}\n", name, type, help);
}

}  // namespace

ServiceMetrics::ServiceMetrics() : _commitTime(&SecondsBounds), _groupSize(&GroupBounds), _poolWait(&SecondsBounds) {}

void ServiceMetrics::Histogram::Add(double value) {
    for (size_t i = 0; i < _bounds->size(); ++i) {
        if (value <= (*_bounds)[i]) ++_counts[i];
    }
    ++_count;
    _sum += value;
}

void ServiceMetrics::Histogram::Write(std::string& out, const std::string& name, const std::string& labels) const {
    // The comma is needed because the le label follows the given labels; without labels it would
    // be a syntax error.
    const std::string prefix = labels.empty() ? "" : labels + ",";
    for (size_t i = 0; i < _bounds->size(); ++i) {
        out += fmt::format("{0}_bucket{{{1}le=\"{2}\"}} {3}\n", name, prefix, (*_bounds)[i], _counts[i]);
    }
    // The +Inf bucket is the total count, which also covers values beyond the last bound.
    out += fmt::format("{0}_bucket{{{1}le=\"+Inf\"}} {2}\n", name, prefix, _count);
    const std::string braces = labels.empty() ? "" : "{" + labels + "}";
    out += fmt::format("{0}_sum{1} {2}\n{0}_count{1} {3}\n", name, braces, _sum, _count);
}

void ServiceMetrics::Request(const std::string& operation, int status, std::chrono::microseconds took) {
    std::lock_guard lock(_mutex);
    ++_requests[{operation, status}];
    // The histogram is built at an operation's first request and reused afterwards. Latency is
    // kept per operation across all statuses, and each new operation name adds another full set of
    // series.
    _latency.try_emplace(operation, &SecondsBounds).first->second.Add(Seconds(took));
}

void ServiceMetrics::Committed(std::chrono::microseconds took, int groupSize) {
    std::lock_guard lock(_mutex);
    _commitTime.Add(Seconds(took));
    _groupSize.Add(groupSize);
}

void ServiceMetrics::WaitedForConnection(std::chrono::microseconds waited) {
    std::lock_guard lock(_mutex);
    _poolWait.Add(Seconds(waited));
}

std::string ServiceMetrics::Text(const HttpServerStats& http) const {
    std::string out;
    std::lock_guard lock(_mutex);
    Header(out, "vorn_requests_total", "counter", "Requests answered, by operation and status.");
    for (const auto& [key, count] : _requests) {
        out += fmt::format("vorn_requests_total{{operation=\"{0}\",status=\"{1}\"}} {2}\n", Label(key.first), key.second, count);
    }
    Header(out, "vorn_request_duration_seconds", "histogram", "Time from a request's arrival at a worker to its answer.");
    for (const auto& [operation, histogram] : _latency) {
        histogram.Write(out, "vorn_request_duration_seconds", fmt::format("operation=\"{0}\"", Label(operation)));
    }
    const std::pair<const char*, int64_t> gauges[] = {
        {"vorn_http_open_connections", http.openConnections},
        {"vorn_worker_queue_length", http.queuedRequests},
        {"vorn_worker_busy", http.busyWorkers},
        {"vorn_workers", http.workers},
    };
    for (const auto& [name, value] : gauges) {
        Header(out, name, "gauge", "The HTTP server's current figure.");
        out += fmt::format("{0} {1}\n", name, value);
    }
    const std::pair<const char*, int64_t> counters[] = {
        {"vorn_http_accepted_connections_total", http.acceptedConnections},
        {"vorn_http_refused_connections_total", http.refusedConnections},
        {"vorn_http_request_timeouts_total", http.timedOutRequests},
    };
    for (const auto& [name, value] : counters) {
        Header(out, name, "counter", "The HTTP server's count since the start.");
        out += fmt::format("{0} {1}\n", name, value);
    }
    Header(out, "vorn_storage_commit_duration_seconds", "histogram", "Durable commits of the storage.");
    _commitTime.Write(out, "vorn_storage_commit_duration_seconds", "");
    Header(out, "vorn_storage_commit_group_size", "histogram", "Requests whose work one commit carried.");
    _groupSize.Write(out, "vorn_storage_commit_group_size", "");
    Header(out, "vorn_storage_pool_wait_seconds", "histogram", "Waits for a database connection.");
    _poolWait.Write(out, "vorn_storage_pool_wait_seconds", "");
    return out;
}

}  // namespace Vorn::Server
