/*
 * Fetches the Facebook app requests that carry bribes, sends new ones and pays out those waiting.
 * A fetch first reconciles the stored list of paid requests with the requests still listed, then
 * rebuilds the in-memory map of waiting bribes by sender; display lines and collecting both read
 * that map. Collecting stores the payout and the paid ids before it asks for deletion, so a
 * request whose deletion fails stays hidden from later fetches and is not paid twice. Callbacks
 * from the SDK check that the controller is still alive before they act.
 */
#include "controller/BribeController.h"

#include "controller/BribeRequestPostData.h"
#include "controller/BribeRequestResult.h"
#include "controller/IResourceHandler.h"
#include "controller/facebook/FacebookSettings.h"
#include "controller/facebook/GraphIds.h"
#include "controller/facebook/IFacebook.h"
#include "model/Bribes.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/BribesExchanged.h"
#include "vocabulary/ITime.h"
#include "vocabulary/LocalStoreBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

namespace Vorn::Controller {

using Platform::Log;
using Platform::LifeGuard;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The recipients of an app-request answer: {"request":<id>,"to":"<id>,<id>"} (or "to" as a list).
std::vector<std::string> Recipients(const std::string& raw) {
    std::vector<std::string> ids;
    // Parsing is told not to throw: malformed text gives a discarded value, which ends in an empty
    // list just as a missing "to" does.
    auto json = Json::Value::parse(raw, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("to")) return ids;
    const auto& to = json["to"];
    if (to.is_string()) {
        const auto text = to.get<std::string>();
        size_t start = 0;
        // For "12,,34" the passes start at 0, 3 and 4 and yield "12", nothing and "34". A missing
        // comma counts as one at the end of the text, and start then moves past the size, which
        // ends the loop. Empty pieces, also after a trailing comma, are dropped.
        while (start <= text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            if (comma > start) ids.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    } else if (to.is_array()) {
        for (const auto& id : to)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    }
    return ids;
}

}  // namespace

BribeController::BribeController(Platform::Signals::SignalHub& signalBus, Facebook::IFacebook& facebook,
                                 Model::Bribes& bribes, IResourceHandler& resources, ITime& time,
                                 Platform::Services::IFacebookSdk& sdk, const Facebook::FacebookSettings& settings)
    : _signalBus(signalBus), _facebook(facebook), _bribes(bribes), _resources(resources), _time(time), _sdk(sdk),
      _settings(settings) {}

void BribeController::FetchIncomingBribes(std::function<void()> callback) {
    Log::Info("Fetch incoming bribes");
    // Without a login the callback is never called, so a caller must not wait for it.
    if (!_facebook.IsLoggedIn()) return;
    auto alive = _life.Get();
    _facebook.FetchAppRequests([this, alive, callback = std::move(callback)](const AppRequestResults& results) {
        // Must come before any use of a member, since `this` may no longer be valid when the
        // answer arrives.
        if (!LifeGuard::Alive(alive)) return;
        Log::Info("Got results, trying to extract now!");
        ReconcileCollected(results);
        // The map is replaced, not merged, so requests that are no longer listed disappear from
        // it.
        _incoming = TryExtractIncomingBribes(results);
        if (callback) callback();
    });
}

IBribeController::IncomingBribesMap BribeController::TryExtractIncomingBribes(const AppRequestResults& results) const {
    IncomingBribesMap bribes;
    if (results.data.empty()) {
        Log::Warning("No pending apprequests found!");
        return bribes;
    }
    const auto& collected = _bribes.CollectedRequests();
    for (const auto& request : results.data) {
        Log::Info("Check requests for bribes");
        // Requests of other applications and those without data are passed over silently; the
        // warnings below are for data that cannot be used.
        if (request.application.id != _settings.AppId || request.data.empty()) continue;
        auto read = BribeRequestResult::Read(request.data);
        if (!read) {
            Log::Warning("Ignored app request {0}: its data is not a bribe's", request.id);
            continue;
        }
        if (read->AppRequestKind != BRIBE_REQUEST_IDENTIFIER) continue;
        auto payout = read->ToPayout();
        if (!payout) {
            Log::Warning("Ignored bribe request {0}: resource {1} or payout {2} is not a coin or energy gift of 1 to {3}",
                         request.id, read->resource, read->payout, std::numeric_limits<int32_t>::max());
            continue;
        }
        // The sender's id is the map's key, so a request without one has no place. An id already
        // collected may still be listed while its deletion is outstanding, and offering it again
        // would pay it twice.
        if (request.from.id.empty() || Contains(collected, request.id)) continue;
        // The sender's entry is created only here, once a request has passed every check, so no
        // sender starts with an empty list.
        bribes[request.from.id].emplace_back(request, *payout);
    }
    return bribes;
}

// Trims the stored ids to those still listed and asks again for the deletion of these. With A and
// B stored and B and C listed, A is dropped, B is kept and its deletion repeated, and C is left to
// the extraction.
void BribeController::ReconcileCollected(const AppRequestResults& results) {
    const auto& collected = _bribes.CollectedRequests();
    if (collected.empty()) return;
    std::vector<std::string> stillListed;
    for (const auto& id : collected) {
        const bool listed = std::any_of(results.data.begin(), results.data.end(),
                                        [&id](const AppRequestResult& r) { return r.id == id; });
        if (listed) stillListed.push_back(id);
    }
    // The new list is a subset of the old one in the same order, so equal sizes mean equal lists
    // and the write can be skipped.
    if (stillListed.size() != collected.size()) _bribes.SetCollectedRequests(stillListed);
    for (const auto& id : stillListed) DeleteRequest(id);
}

// Builds one line per sender for the given resource. A sender with gifts of 100 coins, 5 energy
// and 50 coins gives a coin line of 150 with two request ids; the energy gift appears only when
// energy is asked for.
std::vector<Model::BribeActionData> BribeController::WaitingBribes(Model::GameResources resource) const {
    std::vector<Model::BribeActionData> lines;
    for (const auto& [sender, requests] : _incoming) {
        Model::BribeActionData line;
        int64_t sum = 0;
        for (const auto& [request, payout] : requests) {
            if (payout.Resource != resource) continue;
            // Added in 64 bits and capped at each step, so the later cast to 32 bits cannot
            // overflow: 2147483000 plus 1000 becomes 2147483647.
            sum = std::min<int64_t>(sum + payout.Payout, std::numeric_limits<int32_t>::max());
            line.RequestIDs.push_back(request.id);
            if (!line.Friend) line.Friend = Facebook::FriendListEntry{request.from.name, sender, nullptr};
        }
        if (line.RequestIDs.empty()) continue;
        line.Payout = {resource, static_cast<int32_t>(sum)};
        line.Interaction = Model::BribeModeInteraction::Collect;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Only the resource and the friend are taken from the line; the amount sent is the fixed reward
// for that resource, not the line's payout. Without a friend the recipient list stays empty.
void BribeController::ShareBribePost(const Model::BribeActionData& data) {
    int32_t amount = 0;
    if (data.Payout.Resource == Model::GameResources::Coin) amount = BRIBE_COIN_REWARD;
    if (data.Payout.Resource == Model::GameResources::Energy) amount = BRIBE_ENERGY_REWARD;
    std::vector<std::string> to;
    if (data.Friend) to.push_back(data.Friend->id);
    ShareBribePost(to, {data.Payout.Resource, amount});
}

void BribeController::ShareBribePost(const std::vector<std::string>& friendIDs, const Model::ResourcePayout& payout) {
    // This text travels with the request and is what a fetch reads back; extraction accepts a
    // request only if it carries the same identifier.
    BribeRequestPostData post{std::string(BRIBE_REQUEST_IDENTIFIER), static_cast<int32_t>(payout.Resource),
                              payout.Payout};
    Platform::Services::FacebookAppRequestDialog dialog;
    dialog.Message = "A bribe";
    dialog.To = friendIDs;
    dialog.Data = Json::Dump(post);
    dialog.Title = fmt::format("Select friends to bribe for {0} {1}!", payout.Payout,
                               Json::EnumName(payout.Resource));
    auto alive = _life.Get();
    _sdk.AppRequest(std::move(dialog), [this, alive, payout](const Platform::Services::FacebookAppRequestResult& result) {
        if (!LifeGuard::Alive(alive)) return;
        // A cancelled or failed dialog ends here without firing BribesExchanged, unlike an answer
        // that names no recipients, which fires it with an empty value.
        if (result.Cancelled || !result.Error.empty()) {
            Log::Error("Bribe Error: cancelled: {0} | {1} | {2}", result.Cancelled ? "True" : "False", result.Error,
                       result.RawResult);
            return;
        }
        const auto recipients = Recipients(result.RawResult);
        if (recipients.empty()) {
            Log::Info("Bribe not sent to any user! | " + result.RawResult);
            _signalBus.Fire(Signals::BribesExchanged{std::nullopt});
            return;
        }
        // Works on a copy that is stored back whole after the loop, so the model is written once
        // for all recipients.
        auto events = _bribes.LastBribeToUser();
        const double now = _time.GetTime();
        for (const auto& id : recipients) {
            auto it = std::find_if(events.begin(), events.end(),
                                   [&id](const Model::BribeEvent& e) { return e.FacebookFriendID == id; });
            // A first bribe to this friend adds an event with zero times. The search is repeated
            // for each recipient, so an iterator that an insertion made invalid is never reused,
            // and an id named twice finds the event added before.
            if (it == events.end()) it = events.insert(events.end(), Model::BribeEvent{id, 0, 0});
            it->SetTimeStamp(payout.Resource, now);
        }
        _bribes.SetLastBribeToUser(std::move(events));
        std::string joined;
        for (const auto& id : recipients) joined += (joined.empty() ? "" : ",") + id;
        Log::Info("Bribed: " + joined);
        _signalBus.Fire(Signals::BribesExchanged{recipients});
    });
}

void BribeController::CollectBribesFromFriend(const Model::BribeActionData& data) {
    // Pays what is still waiting of the listed requests, not the line's figure: a line built
    // before an earlier collect may name requests that are paid already.
    auto collected = _bribes.CollectedRequests();
    std::vector<std::string> paid;
    int64_t sum = 0;
    for (const auto& id : data.RequestIDs) {
        // An id paid earlier, or named twice in the same line, is counted once.
        if (Contains(collected, id) || Contains(paid, id)) continue;
        for (auto& [sender, requests] : _incoming) {
            for (const auto& [request, payout] : requests) {
                // A request of another resource is not paid here and stays waiting.
                if (request.id != id || payout.Resource != data.Payout.Resource) continue;
                sum = std::min<int64_t>(sum + payout.Payout, std::numeric_limits<int32_t>::max());
                paid.push_back(id);
            }
        }
    }
    // The difference also covers repeated ids: three listed and two paid logs "1 of 3".
    if (paid.size() != data.RequestIDs.size())
        Log::Warning("Collect bribes: {0} of {1} requests are not waiting any more", data.RequestIDs.size() - paid.size(),
                     data.RequestIDs.size());
    if (!paid.empty()) {
        // The payout and the record of what it paid for are stored as one step.
        LocalStoreBase::Transaction step;
        _resources.GainResource(data.Payout.Resource, static_cast<int32_t>(sum));
        collected.insert(collected.end(), paid.begin(), paid.end());
        _bribes.SetCollectedRequests(std::move(collected));
    }
    // Deletion is asked only after the step above has closed, so its outcome cannot affect the
    // payout or its record.
    for (const auto& id : paid) {
        DeleteRequest(id);
        for (auto it = _incoming.begin(); it != _incoming.end();) {
            auto& requests = it->second;
            requests.erase(std::remove_if(requests.begin(), requests.end(),
                                          [&id](const auto& entry) { return entry.first.id == id; }),
                           requests.end());
            // Erasing returns the next valid iterator. Senders left without requests are removed,
            // which keeps empty lists out of the map.
            it = requests.empty() ? _incoming.erase(it) : std::next(it);
        }
    }
    Log::Info("Deleted bribes");
}

// Asks Facebook to delete one request. An id that fails the check is never sent; it stays in the
// collected list for as long as fetches report it, and so remains hidden.
void BribeController::DeleteRequest(const std::string& id) {
    if (!Facebook::IsSafeGraphId(id)) {
        Log::Warning("Not deleting app request {0}: not a Graph id", id);
        return;
    }
    auto alive = _life.Get();
    _sdk.GraphDelete(id, [this, alive, id](const Platform::Services::FacebookGraphResult& result) {
        // Success needs no action: the id leaves the stored list at the next fetch that no longer
        // reports it.
        if (!LifeGuard::Alive(alive) || result.Error.empty()) return;
        // Kept as collected: the next fetch that still lists it asks again.
        Log::Warning("Deleting app request {0} failed: {1}", id, result.Error);
    });
}

}  // namespace Vorn::Controller
