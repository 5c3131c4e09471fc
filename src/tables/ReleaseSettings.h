#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Tables {

// The settings of a release: where the backend lives and how it is trusted, the support page's
// host, and the lowest client version the embedded backend lets play.
struct ReleaseSettings {
    // The backend's base URL, ending in "/". Empty: the game starts the backend embedded in its
    // own process and uses that.
    std::string BackendBaseUrl;
    // A PEM file of certificate authorities trusted beside the system's (a test or staging
    // backend's own CA); empty: the system's only.
    std::string ExtraCaFile;
    // The host of the support page (no scheme, no path).
    std::string SupportHost = "support.vorn.invalid";
    // The embedded backend demands an update from clients below this version.
    int32_t MinimumClientVersion = 0;
    // Time-outs of every backend request: to connect, and for the whole request.
    double ConnectTimeoutSeconds = 10;
    double RequestTimeoutSeconds = 30;

    VORN_FIELDS(ReleaseSettings, BackendBaseUrl, ExtraCaFile, SupportHost, MinimumClientVersion, ConnectTimeoutSeconds,
                RequestTimeoutSeconds)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (!BackendBaseUrl.empty() && BackendBaseUrl.back() != '/') reader.FailAt("BackendBaseUrl", "must end with \"/\"");
        if (SupportHost.empty() || SupportHost.find_first_of("/?#@ :") != std::string::npos)
            reader.FailAt("SupportHost", "must be a bare host name");
        if (MinimumClientVersion < 0) reader.FailAt("MinimumClientVersion", "must not be negative");
        // A time-out of 0 would mean none at all to libcurl.
        if (!(ConnectTimeoutSeconds >= 0.1 && ConnectTimeoutSeconds <= 600))
            reader.FailAt("ConnectTimeoutSeconds", "must lie within 0.1 to 600");
        if (!(RequestTimeoutSeconds >= 0.1 && RequestTimeoutSeconds <= 600))
            reader.FailAt("RequestTimeoutSeconds", "must lie within 0.1 to 600");
    }
};

}  // namespace Vorn::Tables
