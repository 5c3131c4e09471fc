/*
 * Changes one resource directly through the game's resource handler, with the operation, the
 * resource and the amount all read before anything is touched.
 */
#include "vorn-cli/Handlers.h"

#include "controller/IResourceHandler.h"
#include "tables/GameResources.h"
#include "platform/di/Container.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

#include <limits>

namespace Vorn::Cli {

Answer HandleResource(Session& session, Request& request) {
    const auto op = request.Text("op");
    const auto resource = request.Name<Model::GameResources>("resource");
    const auto amount = request.Int("amount", 0, std::numeric_limits<int32_t>::max());
    if (!request.Ok()) return Fail(request.Error());

    auto& handler = session.App().Resolve<Controller::IResourceHandler>();
    // The range passed to Int keeps the amount between 0 and the int32_t maximum, so this cast
    // loses nothing and no negative amount reaches the handler.
    const auto value = static_cast<int32_t>(*amount);
    if (*op == "gain")
        handler.GainResource(*resource, value);
    else if (*op == "loose")
        handler.LooseResource(*resource, value);
    else if (*op == "set")
        handler.SetResource(*resource, value);
    else
        return Fail("field \"op\" must be one of gain, loose, set");
    return Ok();
}

}  // namespace Vorn::Cli
