#pragma once

#include "platform/json/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class Texture;
}

// The records the Facebook SDK stand-in hands to the game, named after what the SDK reports.
namespace Vorn::Platform::Services {

// The logged-in user's access token.
struct FacebookAccessToken {
    std::string UserId;
    std::string TokenString;

    bool operator==(const FacebookAccessToken&) const = default;
};

// What every answer of the SDK carries: an error text (empty when none), whether the person
// cancelled, and the raw JSON text of the answer.
struct FacebookResultBase {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
};

struct FacebookLoginResult : FacebookResultBase {
    // Present after a successful login.
    std::optional<FacebookAccessToken> AccessToken;
};

// A Graph API answer: besides the raw text, the decoded object (null when the text is not a JSON
// object) and, for picture paths, the downloaded picture.
struct FacebookGraphResult : FacebookResultBase {
    Json::Value ResultDictionary;
    std::shared_ptr<const Engine::Texture> Texture;
};

// The app-request dialog's parameters. Recipients may be preset; the filter limits whom the person
// can choose ("app_users", "app_non_users", or empty for everyone).
struct FacebookAppRequestDialog {
    std::string Message;
    std::string Title;
    std::vector<std::string> To;
    std::string Filter;
    std::string Data;
};

// The app-request dialog's answer. RawResult is {"request":<id>,"to":"<id>,<id>,..."}.
struct FacebookAppRequestResult : FacebookResultBase {};

struct FacebookShareDialog {
    std::string ContentUrl;
    std::string ContentTitle;
    std::string ContentDescription;
    std::string PhotoUrl;
};

// The share dialog's answer. RawResult is {"postId":<id>}.
struct FacebookShareResult : FacebookResultBase {};

}  // namespace Vorn::Platform::Services
