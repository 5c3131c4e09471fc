/*
 * Turns each call on the social graph into one HTTP request below the base URL and its answer into
 * a promise of JSON text. Calls made for a logged-in user carry the token in the Authorization
 * header; the login and the calls of the login page send none. Apart from Graph, which hands the
 * body on unparsed, each call checks the answer with ObjectOf and rejects when a field it needs is
 * absent. Nothing is kept between calls, and the continuations capture nothing, so an answer does
 * not touch this object.
 */
#include "platform/services/facebook/HttpSocialGraph.h"

#include "platform/http/IHttpClient.h"
#include "platform/json/Record.h"
#include "platform/services/facebook/GraphPaths.h"

#include <fmt/format.h>

namespace Vorn::Platform::Services {

namespace {

// A promise that is already rejected, so a refused argument and a bad answer reach the caller in
// the same way.
Promise<std::string> Fail(std::string error) { return Promise<std::string>::Rejected(Error{std::move(error)}); }

// The JSON object of an answer, or an error when the body is something else.
Result<Json::Value> ObjectOf(const Http::HttpResponse& response) {
    // With exceptions turned off, broken text comes back as a discarded value instead of a throw.
    // Valid JSON that is not an object, such as "[1]", is refused as well, because the callers
    // look up keys.
    auto json = Json::Value::parse(response.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Result<Json::Value>::Failure("The graph's answer is unreadable");
    return json;
}

}  // namespace

// The client is held by reference and must outlive this graph. Paths are appended to baseUrl as
// they are, so without its final "/" the login would go to "graphlogin" instead of "graph/login".
HttpSocialGraph::HttpSocialGraph(Http::IHttpClient& http, std::string baseUrl)
    : _http(http), _baseUrl(std::move(baseUrl)) {}

std::string HttpSocialGraph::EncodeSegment(std::string_view segment) {
    std::string encoded;
    // Works byte by byte: "a/b" becomes "a%2Fb", and a two-byte UTF-8 letter becomes two escapes.
    // The bytes must be unsigned, since a negative char would not format as two hex digits.
    for (unsigned char c : segment) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            encoded += static_cast<char>(c);
        else
            encoded += fmt::format("%{:02X}", c);
    }
    return encoded;
}

// The permissions are not sent; the service learns only the user id.
Promise<std::string> HttpSocialGraph::IssueToken(const std::string& userId, const std::vector<std::string>&) {
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Post;
    request.url = _baseUrl + "login";
    request.body = Json::Value{{"userId", userId}}.dump();
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) -> Promise<std::string> {
        auto json = ObjectOf(response);
        // The order matters: the result must hold an object before it is searched, and the key
        // must exist before its type is read.
        if (!json || !json->contains("accessToken") || !(*json)["accessToken"].is_string())
            return Fail("The graph's login answer has no token");
        return Promise<std::string>::Resolved((*json)["accessToken"].get<std::string>());
    });
}

Promise<std::string> HttpSocialGraph::Graph(const std::string& method, const std::string& rawPath,
                                            const std::string& token) {
    // "/me/friends/" becomes the parts "me" and "friends" and is requested as "me/friends" below
    // the base URL. An empty path, or one of three or more parts, is refused before anything is
    // sent.
    const auto segments = GraphPaths::Split(GraphPaths::Normalize(rawPath));
    if (segments.empty() || segments.size() > 2) return Fail("Unsupported path");
    Http::HttpRequest request;
    request.headers["Authorization"] = "Bearer " + token;
    if (method == "DELETE") {
        // The SDK deletes an app request by its id alone.
        if (segments.size() != 1) return Fail("Unsupported delete request");
        request.method = Http::HttpMethod::Delete;
        // The caller gives just the id, so "7_u1" is sent to "apprequests/7_u1".
        request.url = _baseUrl + "apprequests/" + EncodeSegment(segments[0]);
    } else if (method == "GET") {
        request.method = Http::HttpMethod::Get;
        request.url = _baseUrl + EncodeSegment(segments[0]);
        if (segments.size() == 2) request.url += "/" + EncodeSegment(segments[1]);
    } else {
        return Fail("Unsupported method");
    }
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) {
        // The body is not parsed here, so text that is not a JSON object resolves too; decoding is
        // left to the caller.
        return Promise<std::string>::Resolved(response.body);
    });
}

// The filter is not used, as it only matters for choosing recipients when none are given, and that
// case is refused here.
Promise<std::string> HttpSocialGraph::CreateAppRequest(const std::string& token, const std::vector<std::string>& to,
                                                       const std::string&, const std::string& message,
                                                       const std::string& data) {
    // The service's graph does not offer whom a dialog would list: the person must pick.
    if (to.empty()) return Fail("No recipients were chosen");
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Post;
    request.url = _baseUrl + "me/apprequests";
    request.headers["Authorization"] = "Bearer " + token;
    request.body = Json::Value{{"to", to}, {"message", message}, {"data", data}}.dump();
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) -> Promise<std::string> {
        auto json = ObjectOf(response);
        if (!json) return Fail(json.ErrorMessage());
        // The dialog answers the recipients as one comma-separated text.
        std::string recipients;
        // The service lists the ids as an array while ISocialGraph promises one text: ["u1","u2"]
        // becomes "u1,u2". Entries that are not strings are left out, and without an array the
        // text is empty.
        if (json->contains("to") && (*json)["to"].is_array())
            for (const auto& id : (*json)["to"])
                if (id.is_string()) recipients += (recipients.empty() ? "" : ",") + id.get<std::string>();
        Json::Value answer = {{"request", json->value("request", std::string())}, {"to", recipients}};
        return Promise<std::string>::Resolved(answer.dump());
    });
}

Promise<std::string> HttpSocialGraph::CreatePost(const std::string& token, const std::string& url,
                                                 const std::string& title, const std::string& description) {
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Post;
    request.url = _baseUrl + "me/feed";
    request.headers["Authorization"] = "Bearer " + token;
    // The link travels as "link", and the "id" that comes back is renamed to "postId" below, the
    // key ISocialGraph promises.
    request.body = Json::Value{{"link", url}, {"title", title}, {"description", description}}.dump();
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) -> Promise<std::string> {
        auto json = ObjectOf(response);
        if (!json || !json->contains("id") || !(*json)["id"].is_string()) return Fail("The graph's post answer has no id");
        return Promise<std::string>::Resolved(Json::Value{{"postId", (*json)["id"]}}.dump());
    });
}

Promise<std::string> HttpSocialGraph::ListUsers() {
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Get;
    request.url = _baseUrl + "users";
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) -> Promise<std::string> {
        auto json = ObjectOf(response);
        // Only the presence of the array is checked. Its entries and their order are passed on as
        // the service sent them.
        if (!json || !json->contains("data") || !(*json)["data"].is_array()) return Fail("The graph lists no users");
        return Promise<std::string>::Resolved(response.body);
    });
}

Promise<std::string> HttpSocialGraph::CreateUser(const std::string& name) {
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Post;
    request.url = _baseUrl + "users";
    request.body = Json::Value{{"name", name}}.dump();
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) -> Promise<std::string> {
        auto json = ObjectOf(response);
        if (!json || !json->contains("id") || !(*json)["id"].is_string())
            return Fail(json && json->contains("error") ? json->value("error", std::string()) : "The graph made no user");
        return Promise<std::string>::Resolved(response.body);
    });
}

Promise<std::string> HttpSocialGraph::AddFriends(const std::string& userId, const std::vector<std::string>& friends) {
    Http::HttpRequest request;
    request.method = Http::HttpMethod::Post;
    // The user id becomes part of the path and is therefore encoded; the friends' ids travel in
    // the JSON body, where dump() does the escaping.
    request.url = _baseUrl + "users/" + EncodeSegment(userId) + "/friends";
    request.body = Json::Value{{"friends", friends}}.dump();
    return _http.Send(std::move(request)).Then([](const Http::HttpResponse& response) -> Promise<std::string> {
        auto json = ObjectOf(response);
        // "friends" only has to be present; its value is not checked before the body is passed on.
        if (!json || !json->contains("friends"))
            return Fail(json && json->contains("error") ? json->value("error", std::string()) : "The graph kept no friends");
        return Promise<std::string>::Resolved(response.body);
    });
}

}  // namespace Vorn::Platform::Services
