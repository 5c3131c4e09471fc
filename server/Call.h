#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Vorn::Server {

// One request as the operations see it, apart from HTTP.
struct Call {
    std::string method;
    std::string path;
    std::string body;
    std::string sessionToken;   // the "X-VORN-HEADER" value; empty when absent
    std::string requestId;      // the "X-VORN-REQUEST-ID" value: the same for a request sent again; empty when absent
    std::string bearerToken;    // the social graph's "Authorization: Bearer" token; empty when absent
    std::string remoteAddress;
    std::string pathId;         // the id a path ends with ("user/lookup/{fbId}", "graph/posts/{id}", ...)
};

// An answer: a status and a compact JSON body (empty for 204).
struct Reply {
    int status = 204;
    std::string body;

    static Reply Ok(const nlohmann::ordered_json& value);
    static Reply NoContent() { return {}; }
    // A refusal with a short reason, as {"error": reason}.
    static Reply Refuse(int status, const std::string& reason);
};

}  // namespace Vorn::Server
