/*
 * Answers the game's AppsFlyer calls from steered values through a frame queue. StartSDK, deep
 * links and conversions need the listener given to InitSDK, while invite links answer through
 * their own callbacks. Each answer is queued, so it reaches the game only when the queue is
 * pumped.
 */
#include "platform/services/appsflyer/StandInAppsflyerSdk.h"

#include "platform/services/appsflyer/IAppsflyerConversionListener.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

namespace Vorn::Platform::Services {

namespace {

// Percent-encoding of a link part, so that a value cannot add parameters of its own: every byte
// but the unreserved letters, digits and "-._~" (RFC 3986) as %XX.
std::string Escape(const std::string& text) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // A negative char would be invalid for isalnum and would index Hex wrongly. As unsigned,
        // '&' (0x26) becomes "%26".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            escaped.push_back(Hex[byte >> 4]);
            escaped.push_back(Hex[byte & 15]);
        }
    }
    return escaped;
}

}  // namespace

void StandInAppsflyerSdk::InitSDK(const std::string& devKey, const std::string&, IAppsflyerConversionListener* listener) {
    _devKey = devKey;
    _listener = listener;
}

void StandInAppsflyerSdk::StartSDK() {
    // The start counts even without a listener, so a repeated call reports nothing.
    if (_started) return;
    _started = true;
    if (!_listener) return;
    _due.Later([this] {
        // Both steered values are read at delivery, so they may still be set after StartSDK. An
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
    // One failure serves one request; the next makes a link again.
    if (auto error = std::exchange(_inviteLinkError, std::nullopt)) {
        _due.Later([onError = std::move(onError), message = *error] {
            if (onError) onError(message);
        });
        return;
    }
    std::string link = "https://vorn.invalid/invite/" + Escape(_templateId);
    char separator = '?';
    // The map yields its keys sorted: channel "sms" and ref "a b" give "?channel=sms&ref=a%20b".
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
        // The listener is looked up at delivery; with none, the link is dropped.
        if (_listener) _listener->OnAppOpenAttribution(data);
    });
}

void StandInAppsflyerSdk::DeliverConversion(Values data) {
    _due.Later([this, data = std::move(data)] {
        if (_listener) _listener->OnConversionDataSuccess(data);
    });
}

}  // namespace Vorn::Platform::Services
