#pragma once

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "platform/promise/Promise.h"

namespace Vorn::Platform::Http {

// Sends HTTP requests without waiting for them. Send() returns at once; the promise is settled on
// the main thread, in a later frame:
//   - resolved with the answer when the server answered with a 2xx status;
//   - rejected with an error text otherwise: a refused request (bad URL, scheme or header), no
//     connection, a time-out, a TLS failure, an answer over the size limit, or a status outside
//     2xx ("HTTP 404"). Redirects are not followed, so a 3xx answer is a failure too.
// The error texts name no header or body: they may be logged as they stand.
//
// A request still under way when the client is destroyed is dropped: its promise never settles,
// so no continuation runs into objects that are gone.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual Promise<HttpResponse> Send(HttpRequest request) = 0;
};

}  // namespace Vorn::Platform::Http
