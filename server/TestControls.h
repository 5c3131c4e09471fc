#pragma once

#include "server/Call.h"
#include "server/FaultPlan.h"
#include "server/RequestLog.h"
#include "server/ServiceContext.h"

namespace Vorn::Server {

// The controls that tests steer the service with, under "test/". Served only when the service
// was started with test controls on a loopback address.
class TestControls {
public:
    TestControls(ServiceContext& context, FaultPlan& faults, RequestLog& requests)
        : _context(context), _faults(faults), _requests(requests) {}

    // POST test/seed {"users": [{"id", "name", "picture", "hasApp"}], "friendships": [["a", "b"]],
    //                 "reactions": [{"postId", "count"}]}
    Reply Seed(const Call& call);
    // POST test/faults {"operation", "count", "status", "delayMs"}; DELETE test/faults clears all.
    Reply ArmFault(const Call& call);
    Reply ClearFaults(const Call& call);
    // PUT test/min-client-version {"minClientVersion"}
    Reply SetMinClientVersion(const Call& call);
    // GET test/pushes: {"pushes": [...]}, oldest first.
    Reply Pushes(const Call& call);
    // GET test/requests: the request log.
    Reply Requests(const Call& call);
    // GET test/payments/{uid}: {"payments": [...]} of one account, oldest first.
    Reply Payments(const Call& call);

private:
    ServiceContext& _context;
    FaultPlan& _faults;
    RequestLog& _requests;
};

}  // namespace Vorn::Server
