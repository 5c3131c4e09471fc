#pragma once

#include "platform/Result.h"
#include "server/Call.h"
#include "server/FaultPlan.h"
#include "server/RequestLog.h"
#include "server/ServiceContext.h"
#include "server/ServiceSettings.h"
#include "server/SocialGraph.h"
#include "server/TestControls.h"
#include "server/TrackingCapture.h"
#include "server/UserOperations.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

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
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    // One log line and, with test controls, one request log entry.
    void Record(const httplib::Request& request, const httplib::Response& response, int64_t milliseconds);

    ServiceSettings _settings;
    std::unique_ptr<ServiceContext> _context;
    std::unique_ptr<SocialGraph> _graph;
    std::unique_ptr<UserOperations> _operations;
    FaultPlan _faults;
    RequestLog _requests;
    std::unique_ptr<TestControls> _controls;
    TrackingCapture _tracking;
    std::vector<Route> _routes;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::mutex _stopMutex;
    bool _running = false;
    bool _tls = false;
    int _port = 0;
};

}  // namespace Vorn::Server
