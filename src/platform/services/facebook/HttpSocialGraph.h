#pragma once

#include "platform/services/facebook/ISocialGraph.h"

#include <string>

namespace Vorn::Platform::Http {
class IHttpClient;
}

namespace Vorn::Platform::Services {

// The social graph of the reference backend, over HTTP: every client process that speaks to the
// same service shares its users, friendships and app requests. baseUrl names the graph's root
// and ends with "/" (the service's base URL followed by "graph/"). Path segments taken from
// callers are percent-encoded, so an id can never reach another path.
class HttpSocialGraph final : public ISocialGraph {
public:
    HttpSocialGraph(Http::IHttpClient& http, std::string baseUrl);

    Promise<std::string> IssueToken(const std::string& userId, const std::vector<std::string>& permissions) override;
    Promise<std::string> Graph(const std::string& method, const std::string& path, const std::string& token) override;
    Promise<std::string> CreateAppRequest(const std::string& token, const std::vector<std::string>& to,
                                          const std::string& filter, const std::string& message,
                                          const std::string& data) override;
    Promise<std::string> CreatePost(const std::string& token, const std::string& url, const std::string& title,
                                    const std::string& description) override;
    Promise<std::string> ListUsers() override;
    Promise<std::string> CreateUser(const std::string& name) override;
    Promise<std::string> AddFriends(const std::string& userId, const std::vector<std::string>& friends) override;

    // A path segment with everything but unreserved characters percent-encoded.
    static std::string EncodeSegment(std::string_view segment);

private:
    Http::IHttpClient& _http;
    std::string _baseUrl;
};

}  // namespace Vorn::Platform::Services
