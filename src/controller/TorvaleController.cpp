/*
 * Runs the player's side of a social post event against the Facebook SDK. Joining sets a flag in
 * the model and fires a signal. Sharing needs a generated invite link, opens the SDK's dialogue
 * and, once that answers, stores a usable post id in the model and reports the outcome on the hub.
 * The reactions query takes such an id and passes the count to a callback. SDK answers arrive
 * later, so both callbacks hold a token from _life and do nothing once the controller is gone.
 */
#include "controller/TorvaleController.h"

#include "controller/IResourceHandler.h"
#include "controller/InviteLinkController.h"
#include "controller/ReactionsResult.h"
#include "controller/facebook/FacebookSettings.h"
#include "model/Torvale.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/TorvaleShareDialogueClosed.h"
#include "signals/TorvaleStarted.h"
#include "tables/TorvaleRewards.h"

namespace Vorn::Controller {

using Platform::Log;
using Platform::LifeGuard;

TorvaleController::TorvaleController(Platform::Signals::SignalHub& signalBus, Facebook::IFacebook& facebook,
                                     Model::Torvale& torvale, const Tables::TorvaleRewards& rewards,
                                     IResourceHandler& resources, InviteLinkController& links,
                                     Platform::Services::IFacebookSdk& sdk, const Facebook::FacebookSettings& settings)
    : _signalBus(signalBus), _facebook(facebook), _torvale(torvale), _rewards(rewards), _resources(resources),
      _links(links), _sdk(sdk), _settings(settings) {}

bool TorvaleController::IsLinkAvailable() const { return _links.IsLinkGenerated(); }

void TorvaleController::JoinTorvale() {
    _torvale.SetHasJoined(true);
    _signalBus.Fire<Signals::TorvaleStarted>();
}

bool TorvaleController::IsPostId(std::string_view id) {
    // The text must have 1 to 128 characters. The pattern is not checked further: "12_34" passes
    // and so does "1234", while "12?a" fails.
    if (id.empty() || id.size() > 128) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

void TorvaleController::OpenShareDialogue() {
    // The check has to come before the dialogue is built, because the link's Url() is dereferenced
    // there.
    if (!IsLinkAvailable()) {
        Log::Error("OpenShareDialogue failed: invite link not available yet");
        return;
    }
    Platform::Services::FacebookShareDialog dialog{*_links.Url(), std::string(ShareTitle),
                                                   _settings.TorvaleShareDescription, _settings.SharePictureUrl};
    auto alive = _life.Get();
    _sdk.ShareLink(std::move(dialog), [this, alive](const Platform::Services::FacebookShareResult& result) {
        if (!LifeGuard::Alive(alive)) return;
        bool success = false;
        // An error is looked at before the cancel flag, so an answer with both is logged as an
        // error. Both cases leave success false.
        if (!result.Error.empty()) {
            Log::Info("Torvale post error: {0} | {1}", result.Error, result.RawResult);
        } else if (result.Cancelled) {
            Log::Info("Torvale post cancelled");
        } else {
            // Success depends only on the missing error and cancel flag. The post id is extra:
            // when the answer has none, or one that IsPostId refuses, the share still counts and
            // just no id is stored.
            success = true;
            std::string postId;
            // With exceptions turned off, text that is not JSON gives a discarded value, which
            // fails is_object() and leaves postId empty.
            auto json = Json::Value::parse(result.RawResult, nullptr, false);
            if (json.is_object() && json.contains("postId") && json["postId"].is_string())
                postId = json["postId"].get<std::string>();
            if (postId.empty()) {
                Log::Info("Torvale post success! | " + result.RawResult);
            } else if (!IsPostId(postId)) {
                // The post went out; an id that could not name a post is not kept.
                Log::Warning("Torvale post: ignored a post id that is not digits and \"_\" | " + result.RawResult);
            } else {
                Log::Info("Torvale post sucess! | {0} | {1}", postId, result.RawResult);
                // The model may hold no list yet, in which case an empty one is started. The id is
                // appended to a copy and the whole list is set again, without a check for
                // duplicates.
                auto ids = _torvale.TorvalePostID().value_or(std::vector<std::string>{});
                ids.push_back(postId);
                _torvale.SetTorvalePostID(std::move(ids));
            }
        }
        // Reached after an error, a cancel and a success alike, so a listener waiting for the
        // dialogue to close gets its answer. The id is stored before this, so a listener can
        // already find it in the model.
        _signalBus.Fire(Signals::TorvaleShareDialogueClosed{success});
    });
}

void TorvaleController::GetReactionsQuery(const std::string& postID, std::function<void(int32_t)> callback) {
    // The id becomes the start of the request path below, where a character such as "?" or "/"
    // would change what is asked. A refused id sends nothing and the callback is not called.
    if (!IsPostId(postID)) {
        Log::Warning("Reactions query refused: {0} is not a post id", postID);
        return;
    }
    auto alive = _life.Get();
    _sdk.GraphGet(postID + "?fields=reactions.summary(1).limit(0)",
                  [alive, callback = std::move(callback)](const Platform::Services::FacebookGraphResult& result) {
                      if (!LifeGuard::Alive(alive) || !result.Error.empty()) return;
                      auto json = Json::Value::parse(result.RawResult, nullptr, false);
                      if (!json.is_object()) return;
                      try {
                          // at() throws when a level is missing, which ends in the catch below.
                          // The integer test comes before the conversion, so a count of 2.5 or "2"
                          // is dropped rather than converted.
                          const auto& count = json.at("reactions").at("summary").at("total_count");
                          if (!count.is_number_integer()) return;
                          const auto answer = json.get<ReactionsResult>();
                          if (callback) callback(answer.reactions.summary.total_count);
                      } catch (const std::exception&) {
                          // Not a reactions answer: nothing is called.
                      }
                  });
}

Model::ResourcePayout TorvaleController::RewardFor(Model::TorvaleActions action) const {
    if (action == Model::TorvaleActions::CommentOnOtherPost)
        return {Model::GameResources::Energy, _rewards.EnergyPerReaction};
    return Model::ResourcePayout::None();
}

}  // namespace Vorn::Controller
