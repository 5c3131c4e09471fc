/*
 * Runs HTTP requests side by side on one libcurl multi handle and answers through promises. Send
 * checks the request, sets up an easy handle and puts its Transfer in _transfers, which owns it
 * until the end. Pump drives the network and passes each ended transfer to Finish, which takes it
 * off the list and settles its promise. The two wait methods settle nothing, so a Pump must follow
 * them before a caller sees an answer.
 */
#include "platform/http/CurlHttpClient.h"

#include "platform/http/UrlRules.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Vorn::Platform::Http {

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void GlobalInit() {
    // libcurl's global set-up is process-wide and must come before other use of it, so several
    // clients share one call.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The system's CA folder, kept beside an extra CA file (CURLOPT_CAINFO alone would replace the
// system's bundle).
const char* SystemCaPath() {
    const auto* info = curl_version_info(CURLVERSION_NOW);
    return info && info->capath ? info->capath : nullptr;
}

}  // namespace

// Held by unique_ptr so that its address stays fixed: libcurl keeps raw pointers to the object,
// its body, its header list and its error buffer while the transfer runs.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string answer;
    std::size_t limit = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    Promise<HttpResponse> promise;

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t OnData(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        std::size_t bytes = size * count;
        // With a limit of 100 and 90 bytes held, a chunk of 10 is taken and one of 11 ends the
        // transfer. The flag lets Finish tell this from other write errors.
        if (transfer.answer.size() + bytes > transfer.limit) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        transfer.answer.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(HttpClientSettings settings) : _settings(std::move(settings)) {
    GlobalInit();
    _multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Dropped, not rejected: the promises' owners may be gone already.
    for (auto& transfer : _transfers) curl_multi_remove_handle(Multi(_multi), transfer->easy);
    // Frees the easy handles, already detached above, before the multi handle is cleaned up, the
    // order libcurl asks for.
    _transfers.clear();
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

int CurlHttpClient::PendingCount() const { return static_cast<int>(_transfers.size()); }

Promise<HttpResponse> CurlHttpClient::Send(HttpRequest request) {
    // Refusals come back as a rejected promise, before anything joins _transfers.
    if (auto valid = UrlRules::CheckUrl(request.url); !valid)
        return Promise<HttpResponse>::Rejected(Error{valid.ErrorMessage()});
    if (!_multi) return Promise<HttpResponse>::Rejected(Error{"the HTTP client could not start"});

    auto transfer = std::make_unique<Transfer>();
    transfer->limit = _settings.maxResponseBytes;

    auto headers = UrlRules::CheckedHeaders(request);
    if (!headers) return Promise<HttpResponse>::Rejected(Error{headers.ErrorMessage()});
    for (const auto& [name, value] : *headers)
        transfer->headers = curl_slist_append(transfer->headers, fmt::format("{}: {}", name, value).c_str());
    if (request.body) {
        transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/json");
        transfer->body = std::move(*request.body);
    }
    // No "100-continue" round trip for larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURL* easy = curl_easy_init();
    if (!easy) return Promise<HttpResponse>::Rejected(Error{"the HTTP client could not start a request"});
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which would not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A kept connection is reused only while the server surely still holds it: servers and
    // balancers close idle ones after a few seconds (the reference backend after 5 s), and a
    // request sent on a connection the peer is closing fails instead of being answered.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, 4L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_settings.extraCaFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, _settings.extraCaFile.c_str());
        if (const char* systemPath = SystemCaPath()) curl_easy_setopt(easy, CURLOPT_CAPATH, systemPath);
    }
    // A request can shorten the time-outs but not lengthen them: with a total of 10000, asking for
    // 3000 gives 3000, asking for 60000 still gives 10000 through the min below. Zero, negative or
    // unset means the total.
    const long limit = request.timeoutMs && *request.timeoutMs > 0 ? *request.timeoutMs : _settings.totalTimeoutMs;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(_settings.connectTimeoutMs, limit));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::min(_settings.totalTimeoutMs, limit));
    // Refuses an answer whose announced size is too large; OnData catches those that announce
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_settings.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Lets Pump find the Transfer again from the easy handle in a finished message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post: curl_easy_setopt(easy, CURLOPT_POST, 1L); break;
        case HttpMethod::Put:
        case HttpMethod::Delete:
            // The temporary string is enough, since libcurl copies string options;
            // CURLOPT_POSTFIELDS below is the exception.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(MethodName(request.method)).c_str());
            break;
    }
    if (request.body || request.method == HttpMethod::Post || request.method == HttpMethod::Put) {
        // libcurl does not copy these bytes, so they stay in the Transfer. A POST or PUT without a
        // body sends zero bytes; without this option libcurl would ask its read callback for data.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    }

    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK)
        return Promise<HttpResponse>::Rejected(Error{"the HTTP client could not start a request"});
    // Taken before the move, which leaves transfer null.
    auto promise = transfer->promise;
    _transfers.push_back(std::move(transfer));
    return promise;
}

void CurlHttpClient::Pump() {
    if (!_multi || _transfers.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);

    // Collect first, settle after: a continuation may send the next request.
    std::vector<std::pair<Transfer*, int>> ended;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* self = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &self);
        // The result is copied out because the message does not survive the removal of its handle
        // in Finish.
        ended.emplace_back(static_cast<Transfer*>(self), static_cast<int>(message->data.result));
    }
    for (auto& [transfer, code] : ended) Finish(*transfer, code);
}

void CurlHttpClient::Finish(Transfer& transfer, int curlCode) {
    curl_multi_remove_handle(Multi(_multi), transfer.easy);
    auto it = std::find_if(_transfers.begin(), _transfers.end(), [&](const auto& t) { return t.get() == &transfer; });
    if (it == _transfers.end()) return;
    // Ownership leaves the list before the promise settles, since a continuation that sends a
    // request changes _transfers. owned also keeps the transfer reference valid to the end.
    std::unique_ptr<Transfer> owned = std::move(*it);
    _transfers.erase(it);

    auto code = static_cast<CURLcode>(curlCode);
    if (code != CURLE_OK) {
        std::string text;
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            text = fmt::format("answer larger than {} bytes", _settings.maxResponseBytes);
        else if (transfer.errorText[0])
            text = transfer.errorText;
        else
            text = curl_easy_strerror(code);
        owned->promise.Reject(Error{std::move(text)});
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 302 is rejected as "HTTP 302" like other statuses outside
    // 200 to 299.
    if (status < 200 || status >= 300) {
        owned->promise.Reject(Error{fmt::format("HTTP {}", status)});
        return;
    }
    owned->promise.Resolve(HttpResponse{status, std::move(owned->answer)});
}

void CurlHttpClient::WaitForActivity(int maxMs) {
    if (!_multi || _transfers.empty() || maxMs <= 0) return;
    int events = 0;
    // Returns early on activity but moves no transfer on; that is left to the next Pump.
    curl_multi_poll(Multi(_multi), nullptr, 0, maxMs, &events);
}

void CurlHttpClient::WaitForAnswers(int maxMs) {
    if (!_multi) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // Nothing in this loop shrinks _transfers, so once entered it ends when no transfer is running
    // or time is up. Even with maxMs at 0 the transfers are driven once.
    while (!_transfers.empty()) {
        int running = 0;
        curl_multi_perform(Multi(_multi), &running);
        if (running == 0) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        // Waits in slices of at most 100 ms: with 250 left it polls for up to 100, then drives the
        // transfers again.
        curl_multi_poll(Multi(_multi), nullptr, 0, static_cast<int>(std::min<int64_t>(left.count(), 100)), nullptr);
    }
}

}  // namespace Vorn::Platform::Http
