#include "vorn-cli/Handlers.h"

#include "controller/backend/LoginController.h"
#include "model/FacebookId.h"
#include "platform/di/Container.h"
#include "platform/http/CurlHttpClient.h"
#include "vocabulary/CachedValue.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

namespace Vorn::Cli {

namespace {

void AddLoginState(Session& session, Answer& answer) {
    auto& login = session.App().Resolve<Controller::Backend::LoginController>();
    answer["uid"] = login.GetUserId();
    answer["registered"] = login.IsRegistered();
    answer["loggedIn"] = login.IsLoggedIn();
    answer["forceUpdate"] = login.MustForceUpdate();
}

}  // namespace

Answer HandleLogin(Session& session, Request&) {
    bool ended = false;
    if (session.SceneName() == "Launch") {
        ended = session.RunLoginRoad(FrameBudgets::SceneLoad);
    } else {
        // Outside the login screen the road is the login of regaining the focus: it has ended when
        // its answer has arrived.
        auto& http = session.App().Resolve<Platform::Http::CurlHttpClient>();
        ended = session.RunUntil([&http] { return http.PendingCount() == 0; }, FrameBudgets::SceneLoad).has_value();
    }
    if (!ended) return Fail("the login did not end within " + std::to_string(FrameBudgets::SceneLoad) + " frames");
    Answer answer = Ok();
    AddLoginState(session, answer);
    answer["scene"] = session.SceneName();
    return answer;
}

Answer HandleAccount(Session& session, Request&) {
    Answer answer = Ok();
    auto& login = session.App().Resolve<Controller::Backend::LoginController>();
    answer["uid"] = login.GetUserId();
    answer["registered"] = login.IsRegistered();
    answer["loggedIn"] = login.IsLoggedIn();
    answer["fbId"] = session.App().Resolve<Model::FacebookId>().Id();
    // Read as the cloud copy reads it (a damaged value reads as its default, 0).
    answer["rev"] = Controller::CachedValue<int32_t>("rev", 0).Value();
    return answer;
}

}  // namespace Vorn::Cli
