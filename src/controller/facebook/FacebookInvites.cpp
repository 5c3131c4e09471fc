/*
 * Opens the invite dialog and records who was invited. StartInvite returns its promise at once;
 * the dialog's answer later resolves it, with true only if the stored list grew. Inviting only
 * people who are already stored therefore gives false.
 */
#include "controller/facebook/FacebookInvites.h"

#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"

#include <algorithm>

namespace Vorn::Controller::Facebook {

using Platform::Log;

FacebookInvites::FacebookInvites(Platform::Services::IFacebookSdk& sdk) : _sdk(sdk), _invites("invites") {}

bool FacebookInvites::Contains(const std::string& id) const {
    const auto& ids = _invites.Value();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

Platform::Promise<bool> FacebookInvites::StartInvite() {
    Platform::Promise<bool> done;
    Platform::Services::FacebookAppRequestDialog dialog;
    dialog.Message = "Come play this great game!";
    dialog.Title = "Invite";
    dialog.Filter = "app_non_users";
    auto alive = _life.Get();
    _sdk.AppRequest(dialog, [this, alive, done](const Platform::Services::FacebookAppRequestResult& result) {
        if (!Platform::LifeGuard::Alive(alive)) return;
        if (result.Cancelled) return done.Resolve(false);
        if (!result.Error.empty()) {
            Log::Error("Invite Error: " + result.Error);
            return done.Resolve(false);
        }
        Log::Info("invited: {0}", result.RawResult);
        std::vector<std::string> ids;
        auto json = Json::Value::parse(result.RawResult, nullptr, false);
        // The ids are expected as one comma-separated string; an answer of another shape yields no
        // ids and resolves to false.
        if (json.is_object() && json.contains("to") && json["to"].is_string()) {
            const std::string to = json["to"].get<std::string>();
            size_t start = 0;
            while (start <= to.size()) {
                // Without a further comma, find gives npos, which min turns into the end of the
                // text. For "12,,34" the loop takes "12", skips the empty piece and takes "34";
                // start is then 7, past the size of 6, and the loop ends.
                size_t comma = std::min(to.find(',', start), to.size());
                if (comma > start) ids.push_back(to.substr(start, comma - start));
                start = comma + 1;
            }
        }
        Log::Info("invited: {0}", ids.size());
        if (ids.empty()) return done.Resolve(false);
        const auto before = Count();
        for (const auto& id : ids) {
            // Also catches an id repeated within one answer, as the first copy is already stored.
            if (Contains(id)) continue;
            _invites.MutableValue().push_back(id);
            Log::Info("invited id added: " + id);
            _invites.Restore();
        }
        done.Resolve(Count() > before);
    });
    return done;
}

}  // namespace Vorn::Controller::Facebook
