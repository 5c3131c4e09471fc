/*
 * Stands in for attribution and invite links: calls record settings or queue an answer, and the
 * listener or callback hears it when the queue is pumped. The conversion outcome is chosen on
 * delivery, while an invite link or its error is fixed at the call.
 */
#include "platform/services/appsflyer/StandInAppsflyerSdk.h"

#include "platform/services/appsflyer/IAppsflyerConversionListener.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

namespace Vorn::Platform::Services {

namespace {

// Percent-encoding of a link part, so that a value cannot add parameters of its own.
std::string Escape(const std::string& text) {
    // curl allocates the escaped text, so curl_free has to release it; a null result becomes an
    // empty string.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace

void StandInAppsflyerSdk::InitSDK(const std::string& devKey, const std::string&, IAppsflyerConversionListener* listener) {
    _devKey = devKey;
    _listener = listener;
}

void StandInAppsflyerSdk::StartSDK() {
    // Only the first start counts, even one made without a listener, which queues no conversion
    // answer.
    if (_started) return;
    _started = true;
    if (!_listener) return;
    _due.Later([this] {
        // Read at delivery, so steering set after StartSDK but before the pump still applies. An
        // error wins over conversion data.
        if (_conversionError)
            _listener->OnConversionDataFail(*_conversionError);
        else
            _listener->OnConversionDataSuccess(_conversion.value_or(Values{{"af_status", "Organic"}}));
    });
}

void StandInAppsflyerSdk::GenerateUserInviteLink(const Values& parameters,
                                                 std::function<void(const std::string& link)> onLink,
                                                 std::function<void(const std::string& error)> onError) {
    if (auto error = std::exchange(_inviteLinkError, std::nullopt)) {
        _due.Later([onError = std::move(onError), message = *error] {
            if (onError) onError(message);
        });
        return;
    }
    std::string link = "https://vorn.invalid/invite/" + Escape(_templateId);
    // The first parameter follows '?', later ones '&', in key order: {b: "x y", a: "1"} gives
    // "?a=1&b=x%20y".
    char separator = '?';
    for (const auto& [key, value] : parameters) {
        link += separator + Escape(key) + "=" + Escape(value);
        separator = '&';
    }
    _due.Later([onLink = std::move(onLink), link = std::move(link)] {
        if (onLink) onLink(link);
    });
}

void StandInAppsflyerSdk::OpenDeepLink(Values data) {
    _due.Later([this, data = std::move(data)] {
        // The listener is looked up on delivery, so one set after this call still hears the link.
        if (_listener) _listener->OnAppOpenAttribution(data);
    });
}

void StandInAppsflyerSdk::DeliverConversion(Values data) {
    _due.Later([this, data = std::move(data)] {
        if (_listener) _listener->OnConversionDataSuccess(data);
    });
}

}  // namespace Vorn::Platform::Services
