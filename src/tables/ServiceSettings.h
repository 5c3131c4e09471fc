#pragma once

#include "platform/json/Record.h"

#include <string>

namespace Vorn::Tables {

// Settings of a release for the services around the game (assets/ServiceSettings.json).
struct ServiceSettings {
    // Where tracking documents are posted: an https URL (plain http to loopback only). Empty: none
    // are sent.
    std::string TrackingEndpoint;
    std::string AdsGameId;          // seven decimal digits
    std::string AppsflyerDevKey;    // 22 letters and digits
    std::string AppsflyerInviteTemplateId;
    // The most rewarded ads the ad service fills in one day (0: no limit), as ad networks cap
    // their fill per user.
    int32_t RewardedAdsPerDay = 0;

    VORN_FIELDS(ServiceSettings, TrackingEndpoint, AdsGameId, AppsflyerDevKey, AppsflyerInviteTemplateId,
                RewardedAdsPerDay)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (!AllOf(AdsGameId, 7, [](char c) { return c >= '0' && c <= '9'; }))
            reader.FailAt("AdsGameId", "must be seven decimal digits");
        if (!AllOf(AppsflyerDevKey, 22, [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            }))
            reader.FailAt("AppsflyerDevKey", "must be 22 letters and digits");
        if (!TrackingEndpoint.empty() && TrackingEndpoint.rfind("https://", 0) != 0 &&
            TrackingEndpoint.rfind("http://", 0) != 0)
            reader.FailAt("TrackingEndpoint", "must be an http(s) URL or empty");
        if (RewardedAdsPerDay < 0) reader.FailAt("RewardedAdsPerDay", "must not be negative");
    }

private:
    template <typename Predicate>
    static bool AllOf(const std::string& text, size_t length, Predicate predicate) {
        if (text.size() != length) return false;
        for (const char c : text)
            if (!predicate(c)) return false;
        return true;
    }
};

}  // namespace Vorn::Tables
