#include "platform/http/web/FetchHttpClient.h"

#include "platform/http/UrlRules.h"

#include <emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace Vorn::Platform::Http::Web {

namespace {

EM_JS(char*, vorn_page_origin, (), {
    const origin = (typeof location === "object" && location.origin) ? location.origin : "";
    const size = lengthBytesUTF8(origin) + 1;
    const text = _malloc(size);
    stringToUTF8(origin, text, size);
    return text;
});

}  // namespace

// One request from Send() until its promise is settled. The browser's callbacks hold it through
// the fetch's user data (and `self`) until the fetch ends; the client holds it until it settles
// the promise. A client that is gone leaves it to the callbacks, which then only free it.
struct FetchHttpClient::Transfer {
    std::shared_ptr<Transfer> self;  // keeps it alive while the browser holds the fetch
    Promise<HttpResponse> promise;
    std::string method;
    std::string body;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerPointers;
    std::size_t limit = 0;
    bool ended = false;
    long status = 0;
    std::string answer;
    std::string error;

    static Transfer& Of(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

    void End(emscripten_fetch_t* fetch, bool success) {
        if (!ended) {
            ended = true;
            status = fetch->status;
            if (error.empty()) {
                if (fetch->numBytes > limit)
                    error = fmt::format("answer larger than {} bytes", limit);
                else if (success && status >= 200 && status < 300)
                    answer.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
                else if (status == 0)
                    error = "no answer (no connection, refused by the browser, or timed out)";
                else
                    error = fmt::format("HTTP {}", status);
            }
        }
        emscripten_fetch_close(fetch);
        // Settled in the client's next Pump, within a frame, as the desktop client does.
        self.reset();  // may free this object when the client is gone
    }

    static void OnSuccess(emscripten_fetch_t* fetch) { Of(fetch).End(fetch, true); }
    static void OnError(emscripten_fetch_t* fetch) { Of(fetch).End(fetch, false); }
    static void OnProgress(emscripten_fetch_t* fetch) {
        auto& transfer = Of(fetch);
        // The browser keeps the whole answer in memory; past the limit it is refused at once.
        if (!transfer.ended && (fetch->totalBytes > transfer.limit || fetch->dataOffset + fetch->numBytes > transfer.limit))
            transfer.error = fmt::format("answer larger than {} bytes", transfer.limit);
    }
};

FetchHttpClient::FetchHttpClient(HttpClientSettings settings) : _settings(std::move(settings)) {}

// Dropped, not rejected: the promises' owners may be gone already. The browser's callbacks still
// come and free what is theirs.
FetchHttpClient::~FetchHttpClient() = default;

int FetchHttpClient::PendingCount() const { return static_cast<int>(_transfers.size()); }

std::string FetchHttpClient::PageOrigin() {
    char* text = vorn_page_origin();
    std::string origin = text ? text : "";
    std::free(text);
    return origin;
}

Promise<HttpResponse> FetchHttpClient::Send(HttpRequest request) {
    // The page may come from any host of the player's network; the backend is the page's origin.
    static const std::string origin = PageOrigin();
    if (origin.empty() || !request.url.starts_with(origin + "/"))
        return Promise<HttpResponse>::Rejected(Error{"refused a URL outside the page's origin"});

    auto transfer = std::make_shared<Transfer>();
    transfer->limit = _settings.maxResponseBytes;

    auto headers = UrlRules::CheckedHeaders(request);
    if (!headers) return Promise<HttpResponse>::Rejected(Error{headers.ErrorMessage()});
    for (const auto& [name, value] : *headers) {
        transfer->headerTexts.push_back(name);
        transfer->headerTexts.push_back(value);
    }
    if (request.body) {
        transfer->headerTexts.push_back("Content-Type");
        transfer->headerTexts.push_back("application/json");
        transfer->body = std::move(*request.body);
    }
    for (const auto& text : transfer->headerTexts) transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const std::string_view method = MethodName(request.method);
    std::memcpy(attributes.requestMethod, method.data(), std::min(method.size(), sizeof attributes.requestMethod - 1));
    attributes.requestMethod[std::min(method.size(), sizeof attributes.requestMethod - 1)] = '\0';
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.userData = transfer.get();
    attributes.onsuccess = &Transfer::OnSuccess;
    attributes.onerror = &Transfer::OnError;
    attributes.onprogress = &Transfer::OnProgress;
    const long limit = request.timeoutMs && *request.timeoutMs > 0 ? *request.timeoutMs : _settings.totalTimeoutMs;
    attributes.timeoutMSecs = static_cast<unsigned long>(std::min(_settings.totalTimeoutMs, limit));
    attributes.requestHeaders = transfer->headerPointers.data();
    if (request.body || request.method == HttpMethod::Post || request.method == HttpMethod::Put) {
        attributes.requestData = transfer->body.data();
        attributes.requestDataSize = transfer->body.size();
    }

    transfer->self = transfer;
    auto promise = transfer->promise;
    _transfers.push_back(transfer);
    emscripten_fetch(&attributes, request.url.c_str());
    return promise;
}

void FetchHttpClient::Pump() {
    if (_transfers.empty()) return;
    // Collect first, settle after: a continuation may send the next request.
    std::vector<std::shared_ptr<Transfer>> ended;
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        if ((*it)->ended) {
            ended.push_back(std::move(*it));
            it = _transfers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& transfer : ended) {
        if (!transfer->error.empty())
            transfer->promise.Reject(Error{std::move(transfer->error)});
        else
            transfer->promise.Resolve(HttpResponse{transfer->status, std::move(transfer->answer)});
    }
}

}  // namespace Vorn::Platform::Http::Web
