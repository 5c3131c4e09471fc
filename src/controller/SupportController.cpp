/*
 * Builds the support link from the login, the app's version, the release settings and the
 * environment constants, and has the application open it. The link is put together anew on each
 * call, so it carries the user id the login gives at that moment.
 */
#include "controller/SupportController.h"

#include "model/api/Environment.h"
#include "model/api/ILogin.h"
#include "platform/engine/core/Application.h"
#include "tables/ReleaseSettings.h"

#include <fmt/format.h>

namespace Vorn::Controller {

SupportController::SupportController(const Model::Api::ILogin& login, Platform::Engine::Application& application,
                                     const Tables::ReleaseSettings& settings)
    : _login(login), _application(application), _settings(settings) {}

// Without a user id the result is empty, and the link then carries "pid=" with nothing after it.
std::string SupportController::UserID() const { return _login.UserId().value_or(""); }

std::string SupportController::EncodeQueryValue(std::string_view value) {
    std::string encoded;
    // Read as unsigned, so that a byte above 127 formats as two hex digits and not as a negative
    // number. A space becomes %20, and a two-byte UTF-8 character becomes two such groups.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            encoded.push_back(static_cast<char>(c));
        else
            encoded += fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::string SupportController::Url() const {
    using Model::Api::Environment;
    const auto query = fmt::format("?lang={0}&n={1}&g={2}&pid={3}&data={4}&i={5}", "en", Environment::NetworkId,
                                   Environment::GameId, EncodeQueryValue(UserID()),
                                   EncodeQueryValue(_application.Version()), Environment::InstanceId);
    return "https://" + _settings.SupportHost + "/" + query;
}

void SupportController::OpenUrl() { _application.OpenURL(Url()); }

}  // namespace Vorn::Controller
