#pragma once

#include "platform/json/Record.h"

#include <string>
#include <vector>

// The answer of the app-request query, with the Graph API's field names.
namespace Vorn::Controller {

struct ApplicationDetails {
    std::string id;  // the Facebook app id
    bool operator==(const ApplicationDetails&) const = default;
    VORN_FIELDS(ApplicationDetails, id)
};

struct AppUserResult {
    std::string name;
    std::string id;
    bool operator==(const AppUserResult&) const = default;
    VORN_FIELDS(AppUserResult, name, id)
};

struct AppRequestResult {
    std::string id;  // the request id
    ApplicationDetails application;
    std::string created_time;
    std::string data;  // the payload the sender attached
    AppUserResult from;
    AppUserResult to;
    std::string message;
    bool operator==(const AppRequestResult&) const = default;
    VORN_FIELDS(AppRequestResult, id, application, created_time, data, from, to, message)
};

struct AppRequestResults {
    std::vector<AppRequestResult> data;
    bool operator==(const AppRequestResults&) const = default;
    VORN_FIELDS(AppRequestResults, data)
};

}  // namespace Vorn::Controller
