#pragma once

#include "platform/Result.h"
#include "server/Call.h"
#include "server/FaultPlan.h"
#include "server/RequestLog.h"
#include "server/ServiceContext.h"
#include "server/ServiceMetrics.h"
#include "server/ServiceSettings.h"
#include "server/SocialGraph.h"
#include "server/TestControls.h"
#include "server/TrackingCapture.h"
#include "server/UserOperations.h"
#include "server/WebFolder.h"
#include "server/http/HttpServer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vorn::Server {

// The running parts of a Service: the HTTP server, its routes and the operations behind them.
class ServiceCore {
public:
    explicit ServiceCore(ServiceSettings settings);
    ~ServiceCore();

    Platform::Result<int> Start();
    void Stop();
    bool Running() const { return _running; }
    int Port() const { return _port; }
    std::string BaseUrl() const;

    // Whether an address is one of this machine's loopback addresses.
    static bool IsLoopback(const std::string& address);

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;  // "*" matches one segment, which becomes Call::pathId
        std::string operation;              // the name faults and log lines use
        std::function<Reply(const Call&)> handler;
    };

    void AddRoutes();
    HttpResponse Dispatch(const HttpRequest& request);
    // One log line, the metrics and, with test controls, one request log entry.
    void Record(const HttpRequest& request, const HttpResponse& response, const std::string& operation,
                std::chrono::microseconds took);
    Reply Metrics(const Call& call);
    // Waits as a fault asks, cut short soon after a stop's drain deadline.
    void FaultDelay(int64_t milliseconds);

    ServiceSettings _settings;
    // Before the storage, which reports to it until it closes.
    ServiceMetrics _metrics;
    std::unique_ptr<ServiceContext> _context;
    std::unique_ptr<SocialGraph> _graph;
    std::unique_ptr<UserOperations> _operations;
    FaultPlan _faults;
    RequestLog _requests;
    std::unique_ptr<TestControls> _controls;
    TrackingCapture _tracking;
    std::vector<Route> _routes;
    // The browser build under "/play/"; null without a web folder.
    std::shared_ptr<const WebFolder> _web;
    std::unique_ptr<HttpServer> _server;
    std::mutex _stopMutex;
    std::mutex _delayMutex;
    std::condition_variable _delayWake;
    std::chrono::steady_clock::time_point _delayLimit = std::chrono::steady_clock::time_point::max();
    bool _running = false;
    bool _tls = false;
    int _port = 0;
};

}  // namespace Vorn::Server
