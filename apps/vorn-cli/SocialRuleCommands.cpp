// The social rules through the automation tool: bribes, invites, the install through an invite
// link and the social post event.
#include "vorn-cli/Handlers.h"

#include "controller/BribeController.h"
#include "controller/InviteLinkController.h"
#include "controller/InviteStreakController.h"
#include "controller/TorvaleController.h"
#include "controller/TorvaleTimer.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookInvites.h"
#include "model/AppsflyerConversionDataModel.h"
#include "model/InviteStreak.h"
#include "model/Torvale.h"
#include "platform/di/Container.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/appsflyer/StandInAppsflyerSdk.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/BribesExchanged.h"
#include "signals/TorvaleShareDialogueClosed.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

namespace Vorn::Cli {

namespace {

using Model::GameResources;
using Platform::Services::FacebookDialogOutcomes;

// A dialog or a Graph query answers within a few frames; a shared graph over HTTP may take a
// request's time-out.
constexpr int DialogFrameBudget = 60 * 30;
// Frames that let the answers of fire-and-forget requests (deletions) arrive.
constexpr int SettleFrames = 30;

// Matches the exact lower-case words; anything else gives nullopt, which HandleInvite and
// HandleTorvale turn into an error that lists the accepted words.
std::optional<FacebookDialogOutcomes::Outcome> ParseOutcome(const std::string& text) {
    if (text == "accept") return FacebookDialogOutcomes::Outcome::Accept;
    if (text == "cancel") return FacebookDialogOutcomes::Outcome::Cancel;
    if (text == "fail") return FacebookDialogOutcomes::Outcome::Fail;
    return std::nullopt;
}

// Walks Coin and then Energy, so the lines come out grouped by resource. A line without a Friend
// is still listed, with an empty id and name, so that its payout is not lost from the answer.
// Fetch and collect both end with this list and therefore answer in the same shape.
nlohmann::ordered_json BribeLines(Controller::BribeController& bribes) {
    auto lines = nlohmann::ordered_json::array();
    for (auto resource : {GameResources::Coin, GameResources::Energy}) {
        for (const auto& line : bribes.WaitingBribes(resource)) {
            lines.push_back({{"friend", line.Friend ? line.Friend->id : ""},
                             {"name", line.Friend ? line.Friend->name : ""},
                             {"resource", std::string(Json::EnumName(resource))},
                             {"payout", line.Payout.Payout},
                             {"requests", line.RequestIDs}});
        }
    }
    return lines;
}

// Starts the bribe post and waits for the BribesExchanged signal, because ShareBribePost returns
// nothing that tells how the dialog ended. The parsed fields may be dereferenced only after the
// Ok() check.
Answer SendBribe(Session& session, Request& request) {
    const auto friends = request.Texts("friends");
    const auto resource = request.Name<GameResources>("resource");
    if (!request.Ok()) return Fail(request.Error());
    auto& bribes = session.App().Resolve<Controller::BribeController>();
    // The two levels of optional keep two cases apart: the outer one is empty until the signal
    // arrives, the inner one is the signal's own friend list, which may be absent.
    std::optional<std::optional<std::vector<std::string>>> exchanged;
    auto& hub = session.App().Resolve<Platform::Signals::SignalHub>();
    // Subscribed before the post is shared, so a signal fired during that call is caught too. The
    // handler writes to a local, which is why the connection is declared after it and destroyed
    // first.
    auto connection = hub.Subscribe<Signals::BribesExchanged>(
        [&exchanged](const Signals::BribesExchanged& s) { exchanged = s.friendIDs; });
    // A resource other than Coin or Energy passes the name check and keeps the amount 0.
    int32_t amount = 0;
    if (*resource == GameResources::Coin) amount = Controller::BribeController::BRIBE_COIN_REWARD;
    if (*resource == GameResources::Energy) amount = Controller::BribeController::BRIBE_ENERGY_REWARD;
    // The wait that follows lasts at most 1800 / 10 = 180 frames, since a dialog that ends without
    // a signal would otherwise use up the full budget.
    bribes.ShareBribePost(*friends, {*resource, amount});
    // A failed dialog fires nothing: the budget ends the wait.
    session.RunUntil([&] { return exchanged.has_value(); }, DialogFrameBudget / 10);
    Answer answer = Ok();
    // A post without a signal is still an Ok answer, with "exchanged" false and "recipients" null.
    // Null recipients together with "exchanged" true mean that the signal came without a friend
    // list.
    answer["exchanged"] = exchanged.has_value();
    answer["recipients"] = nullptr;
    if (exchanged && *exchanged) answer["recipients"] = **exchanged;
    return answer;
}

// Runs frames until the callback reports the end of the fetch. When the budget of 1800 frames runs
// out first, the answer is still Ok with "fetched" false, and the list shows what the controller
// holds at that moment.
Answer FetchBribes(Session& session) {
    auto& bribes = session.App().Resolve<Controller::BribeController>();
    bool fetched = false;
    bribes.FetchIncomingBribes([&fetched] { fetched = true; });
    session.RunUntil([&] { return fetched; }, DialogFrameBudget);
    Answer answer = Ok();
    answer["fetched"] = fetched;
    answer["bribes"] = BribeLines(bribes);
    return answer;
}

// Collects what one friend has sent of one resource. Lines without a Friend can't be matched to an
// id and are passed over.
Answer CollectBribes(Session& session, Request& request) {
    const auto from = request.Text("friend");
    const auto resource = request.Name<GameResources>("resource");
    if (!request.Ok()) return Fail(request.Error());
    auto& bribes = session.App().Resolve<Controller::BribeController>();
    Answer answer = Ok();
    // Stays 0 when no waiting line belongs to the friend, which is how a caller tells that nothing
    // was collected; it is not an error.
    answer["payout"] = 0;
    for (const auto& line : bribes.WaitingBribes(*resource)) {
        if (!line.Friend || line.Friend->id != *from) continue;
        bribes.CollectBribesFromFriend(line);
        answer["payout"] = line.Payout.Payout;
    }
    // These frames run before the list is built, so that it shows the bribes left after the
    // collection rather than those from before it.
    for (int i = 0; i < SettleFrames; ++i) session.Frame();
    answer["bribes"] = BribeLines(bribes);
    return answer;
}

// Joins two sources: the streak belongs to the scene container, while the invited ids and the link
// come from the app-wide one. Outside a scene that binds the streak controller the three streak
// keys are missing, not null, so a reader has to test for them.
nlohmann::ordered_json InviteStatus(Session& session) {
    nlohmann::ordered_json status = nlohmann::ordered_json::object();
    auto* scene = session.SceneContainer();
    if (scene && scene->CanResolve<Controller::InviteStreakController>()) {
        const auto& streak = scene->Resolve<Model::IInviteStreak>();
        status["streak"] = streak.Streak();
        status["reward"] = streak.CurrentReward();
        status["timeout"] = streak.Timeout();
    }
    status["invitedIds"] = session.App().Resolve<Controller::Facebook::IFacebook>().Invites().GetIds();
    const auto& links = session.App().Resolve<Controller::InviteLinkController>();
    // Url() is dereferenced only once a link has been generated; until then the key is present
    // with null.
    status["link"] = links.IsLinkGenerated() ? nlohmann::ordered_json(*links.Url()) : nlohmann::ordered_json(nullptr);
    return status;
}

}  // namespace

// Reads just "op" here; each operation reads and checks its own fields, so a fetch needs no friend
// or resource.
Answer HandleBribe(Session& session, Request& request) {
    const auto op = request.Text("op");
    if (!request.Ok()) return Fail(request.Error());
    if (*op == "send") return SendBribe(session, request);
    if (*op == "fetch") return FetchBribes(session);
    if (*op == "collect") return CollectBribes(session, request);
    return Fail("field \"op\" must be one of send, fetch, collect");
}

// "status" works in whatever scene is running, "start" needs the one that binds the streak
// controller. The request is checked in full before the dialog outcomes are touched, so a refused
// request leaves them as they were.
Answer HandleInvite(Session& session, Request& request) {
    const auto op = request.Text("op");
    if (!request.Ok()) return Fail(request.Error());
    if (*op == "status") {
        Answer answer = Ok();
        answer.update(InviteStatus(session));
        return answer;
    }
    if (*op != "start") return Fail("field \"op\" must be one of start, status");
    // Optional fields are read only when present. The second Ok() check is what catches a field
    // that is there but can't be read.
    std::optional<std::string> outcomeText;
    if (request.Has("outcome")) outcomeText = request.Text("outcome");
    std::optional<std::vector<std::string>> recipients;
    if (request.Has("recipients")) recipients = request.Texts("recipients");
    if (!request.Ok()) return Fail(request.Error());
    auto* scene = session.SceneContainer();
    if (!scene || !scene->CanResolve<Controller::InviteStreakController>())
        return Fail("invites are sent from the Game scene");
    // A reference into the session's device services: what is written here is what the dialog
    // opened below will meet. Without "outcome" or "recipients" the present setting stays in
    // force.
    auto& outcomes = session.Runtime().Devices().Facebook.Outcomes();
    if (outcomeText) {
        auto outcome = ParseOutcome(*outcomeText);
        if (!outcome) return Fail("field \"outcome\" must be one of accept, cancel, fail");
        outcomes.AppRequest = *outcome;
    }
    if (recipients) outcomes.AppRequestRecipients = *recipients;

    auto& invites = session.App().Resolve<Controller::Facebook::IFacebook>().Invites();
    // Taken before the dialog opens, so that "added" can be a difference: with 4 ids before and 6
    // after, the answer says 2.
    const auto before = invites.Count();
    std::optional<bool> invited;
    // A failed result and a result of false both count as not invited. No answer at all leaves the
    // optional empty, and that case is reported as an error instead.
    invites.StartInvite().Done([&invited](const Platform::Result<bool>& r) { invited = r && *r; });
    if (!session.RunUntil([&] { return invited.has_value(); }, DialogFrameBudget))
        return Fail("the invite dialog did not answer");
    // As the friend-invite screen does: a successful invite extends the streak.
    if (*invited) scene->Resolve<Controller::InviteStreakController>().BumpStreak();
    Answer answer = Ok();
    answer["invited"] = *invited;
    answer["added"] = invites.Count() - before;
    // Read after the streak was extended, so the answer already carries the new streak and reward.
    answer.update(InviteStatus(session));
    return answer;
}

Answer HandleDeeplink(Session& session, Request& request) {
    Platform::Services::IAppsflyerSdk::Values data;
    for (const char* field : {"channel", "referrer"})
        if (request.Has(field))
            if (auto value = request.Text(field)) data[field] = *value;
    // A field that could not be read was skipped in the loop above; its error stops the command
    // here, before anything is delivered.
    if (!request.Ok()) return Fail(request.Error());
    session.App().Resolve<Platform::Services::StandInAppsflyerSdk>().DeliverConversion(data);
    for (int i = 0; i < 3; ++i) session.Frame();
    const auto& model = session.App().Resolve<Model::AppsflyerConversionDataModel>();
    Answer answer = Ok();
    answer["cached"] = model.IsSignalCached();
    answer["channel"] = model.CachedDirectInviteSignal().channel;
    answer["referrer"] = model.CachedDirectInviteSignal().referrerFBID;
    return answer;
}

// Each operation does its own step and then falls through to the shared tail, which reports the
// state after that step. "status" has no step and goes straight there; an unknown operation
// returns before it.
Answer HandleTorvale(Session& session, Request& request) {
    const auto op = request.Text("op");
    if (!request.Ok()) return Fail(request.Error());
    auto& controller = session.App().Resolve<Controller::TorvaleController>();
    auto& torvale = session.App().Resolve<Model::Torvale>();
    Answer answer = Ok();
    if (*op == "join") {
        controller.JoinTorvale();
    } else if (*op == "share") {
        std::optional<std::string> outcomeText;
        if (request.Has("outcome")) outcomeText = request.Text("outcome");
        if (!request.Ok()) return Fail(request.Error());
        if (outcomeText) {
            auto outcome = ParseOutcome(*outcomeText);
            if (!outcome) return Fail("field \"outcome\" must be one of accept, cancel, fail");
            session.Runtime().Devices().Facebook.Outcomes().Share = *outcome;
        }
        std::optional<bool> closed;
        // The subscription has to exist before the dialog opens, or a close signal fired at once
        // would be missed and the wait would run to its end.
        auto connection = session.App().Resolve<Platform::Signals::SignalHub>().Subscribe<Signals::TorvaleShareDialogueClosed>(
            [&closed](const Signals::TorvaleShareDialogueClosed& s) { closed = s.Success; });
        controller.OpenShareDialogue();
        // Without a link nothing is fired: a few frames show that.
        session.RunUntil([&] { return closed.has_value(); }, controller.IsLinkAvailable() ? DialogFrameBudget : SettleFrames);
        // "success" is false both for a dialog that closed without success and for one that never
        // reported, so "closed" has to be read first.
        answer["closed"] = closed.has_value();
        answer["success"] = closed.value_or(false);
    } else if (*op == "reactions") {
        const auto post = request.Text("post");
        if (!request.Ok()) return Fail(request.Error());
        std::optional<int32_t> count;
        controller.GetReactionsQuery(*post, [&count](int32_t n) { count = n; });
        session.RunUntil([&] { return count.has_value(); }, SettleFrames);
        // Null means that no count came within the 30 frames, which keeps it apart from a post
        // with 0 reactions.
        answer["reactions"] = count ? nlohmann::ordered_json(*count) : nlohmann::ordered_json(nullptr);
    } else if (*op != "status") {
        return Fail("field \"op\" must be one of join, share, reactions, status");
    }
    answer["joined"] = torvale.HasJoined();
    answer["linkAvailable"] = controller.IsLinkAvailable();
    // Without stored posts this is an empty array, so the key has the same type in each answer.
    answer["posts"] = torvale.TorvalePostID().value_or(std::vector<std::string>{});
    // The timer is bound per scene: "end" and "timeUntilEnd" are left out where the scene has
    // none.
    auto* scene = session.SceneContainer();
    if (scene && scene->CanResolve<Controller::TorvaleTimer>()) {
        const auto& timer = scene->Resolve<Controller::TorvaleTimer>();
        answer["end"] = timer.End();
        answer["timeUntilEnd"] = timer.TimeUntilEnd();
    }
    return answer;
}

}  // namespace Vorn::Cli
