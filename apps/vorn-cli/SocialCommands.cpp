/*
 * Runs the Facebook login and its dialogs, friend lists and visits, the inbox poll and the list of
 * scheduled notifications. What a dialog will answer is stored in the SDK's outcomes before the
 * game opens it; login stores its own, the outcome command sets the rest. Login, a friend visit
 * and the inbox run frames under a budget until the game reaches the expected state. The remaining
 * commands set or read state at once, so they show only what earlier frames have brought in.
 */
#include "vorn-cli/Handlers.h"

#include "controller/ViewFriendController.h"
#include "controller/backend/InboxController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/FacebookId.h"
#include "model/ITargetData.h"
#include "model/api/IFriendsData.h"
#include "platform/IClock.h"
#include "platform/di/Container.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookLogin.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

namespace Vorn::Cli {

namespace {

using Platform::Services::FacebookDialogOutcomes;

// A Facebook login takes a few frames (the dialog, then the graph's answer).
constexpr int LoginFrameBudget = 600;
// Frames last 1/60 s, so 600 of them are ten seconds of game time.
constexpr int SceneFrameBudget = 600;
// A poll cycle is a few requests one after another; a slow backend may take its time-outs.
constexpr int InboxFrameBudget = 60 * 90;

// The match is exact, so "Accept" with a capital is refused; the caller turns the empty result
// into a message listing the valid words.
std::optional<FacebookDialogOutcomes::Outcome> ParseOutcome(const std::string& text) {
    if (text == "accept") return FacebookDialogOutcomes::Outcome::Accept;
    if (text == "cancel") return FacebookDialogOutcomes::Outcome::Cancel;
    if (text == "fail") return FacebookDialogOutcomes::Outcome::Fail;
    return std::nullopt;
}

// The user id comes from the SDK's token and fbId from the app's own model, so the two can differ
// while the game has not taken over a login or logout. Without a token userId is empty.
Answer FacebookStatus(Session& session) {
    auto& facebook = session.App().Resolve<Controller::Facebook::IFacebook>();
    auto token = session.Runtime().Devices().Facebook.CurrentAccessToken();
    Answer answer = Ok();
    answer["loggedIn"] = facebook.IsLoggedIn();
    answer["userId"] = token ? token->UserId : "";
    answer["fbId"] = session.App().Resolve<Model::FacebookId>().Id();
    return answer;
}

// Ends with the given user logged in, whoever was before: the user is added if a name is given,
// another user is logged out, and then the game's own login runs.
Answer Login(Session& session, Request& request) {
    const auto user = request.Text("user");
    std::optional<std::string> name;
    if (request.Has("name")) name = request.Text("name");
    if (!request.Ok()) return Fail(request.Error());
    auto& devices = session.Runtime().Devices();
    if (name) {
        // Users can be added only where the devices hold an OfflineGraph. The test comes before
        // the SDK is touched, so a refusal keeps the current login.
        if (!devices.OfflineGraph) return Fail("field \"name\" only adds users to a social graph of this process");
        devices.OfflineGraph->AddUser({*user, *name, true});
    }
    auto& sdk = devices.Facebook;
    // A token of the same user is kept; only a different user is logged out first.
    if (auto token = sdk.CurrentAccessToken(); token && token->UserId != *user) sdk.LogOut();
    // Replaces what an earlier outcome command chose for the login dialog, and stays set after
    // this command.
    sdk.Outcomes().Login = FacebookDialogOutcomes::Outcome::Accept;
    sdk.Outcomes().LoginUserId = *user;

    // Read after the possible logout. If the same user is still logged in, the wait below ends at
    // once and does not depend on a new signal.
    bool answered = sdk.IsLoggedIn();
    auto& hub = session.App().Resolve<Platform::Signals::SignalHub>();
    // The signal ends the wait whatever it carries; the status in the answer tells whether the
    // login succeeded.
    auto connection = hub.Subscribe<Signals::Facebook::FacebookLogin>([&answered] { answered = true; });
    session.App().Resolve<Controller::Facebook::IFacebook>().Login();
    if (!session.RunUntil([&] { return answered; }, LoginFrameBudget)) return Fail("the Facebook login did not answer");
    // The profile and friend requests that the login started answer in the next frames.
    session.Frame();
    // A frame first waits for open requests and then runs the game, so this second one also
    // collects answers to requests sent during the first.
    session.Frame();
    return FacebookStatus(session);
}

// The request is checked completely before the first write, except for the dialog's name, whose
// unknown values return before anything is stored.
Answer SetOutcome(Session& session, Request& request) {
    const auto dialog = request.Text("dialog");
    const auto outcomeText = request.Text("outcome");
    std::optional<std::vector<std::string>> recipients;
    if (request.Has("recipients")) recipients = request.Texts("recipients");
    std::optional<std::string> error;
    if (request.Has("error")) error = request.Text("error");
    if (!request.Ok()) return Fail(request.Error());
    const auto outcome = ParseOutcome(*outcomeText);
    if (!outcome) return Fail("field \"outcome\" must be one of accept, cancel, fail");
    auto& outcomes = session.Runtime().Devices().Facebook.Outcomes();
    if (*dialog == "login")
        outcomes.Login = *outcome;
    else if (*dialog == "appRequest")
        outcomes.AppRequest = *outcome;
    else if (*dialog == "share")
        outcomes.Share = *outcome;
    else
        return Fail("field \"dialog\" must be one of login, appRequest, share");
    // Recipients and error text are stored whichever dialog was named. A field left out keeps its
    // earlier value.
    if (recipients) outcomes.AppRequestRecipients = *recipients;
    if (error) outcomes.ErrorText = *error;
    return Ok();
}

}  // namespace

Answer HandleFacebook(Session& session, Request& request) {
    const auto op = request.Text("op");
    if (!request.Ok()) return Fail(request.Error());
    if (*op == "login") return Login(session, request);
    if (*op == "logout") {
        // No frame is run, so the status shows only what LogOut itself changed.
        session.Runtime().Devices().Facebook.LogOut();
        return FacebookStatus(session);
    }
    if (*op == "outcome") return SetOutcome(session, request);
    if (*op == "status") return FacebookStatus(session);
    return Fail("field \"op\" must be one of login, logout, outcome, status");
}

Answer HandleFriends(Session& session, Request&) {
    auto& facebookFriends = session.App().Resolve<Controller::Facebook::IFacebook>().Friends();
    Answer answer = Ok();
    answer["facebookFetched"] = facebookFriends.Fetched();
    answer["facebook"] = nlohmann::ordered_json::array();
    for (const auto& entry : facebookFriends.GetFriends())
        answer["facebook"].push_back({{"id", entry.id}, {"name", entry.name}, {"picture", entry.profile != nullptr}});
    // A null pointer means the friends have not been fetched, which is not the same as having
    // none: an empty list gives fetched true with an empty array.
    const auto* friends = session.App().Resolve<Model::Api::IFriendsData>().Friends();
    answer["fetched"] = friends != nullptr;
    answer["friends"] = nlohmann::ordered_json::array();
    if (friends) {
        for (const auto& [id, data] : *friends) {
            nlohmann::ordered_json entry = {{"id", id}, {"name", data.FacebookData.name}};
            // The game data of a friend can be absent; the entry then has only id and name, and no
            // zeros stand in for the rest.
            if (const auto* target = data.UpdatedData.get()) {
                entry["level"] = target->Level();
                entry["coins"] = target->Coins();
                entry["shields"] = target->Shields();
                entry["stars"] = target->Stars();
            }
            answer["friends"].push_back(std::move(entry));
        }
    }
    return answer;
}

Answer HandleViewFriend(Session& session, Request& request) {
    const auto id = request.Text("id");
    if (!request.Ok()) return Fail(request.Error());
    auto* scene = session.SceneContainer();
    // The scene pointer is tested first because the controller is looked up through it.
    if (!scene || session.SceneName() != "Game" || !scene->CanResolve<Controller::ViewFriendController>())
        return Fail("a friend is visited from the Game scene");
    scene->Resolve<Controller::ViewFriendController>().ViewFriend(*id);
    // Both tests are needed: the Game scene may still count as settled before the load begins, and
    // the new name alone does not show that the switch is over. The scene pointer above belongs to
    // the Game scene and must not be used after this wait.
    if (!session.RunUntil([&] { return session.SceneSettled() && session.SceneName() == "ViewFriend"; },
                          SceneFrameBudget))
        return Fail("the ViewFriend scene did not load");
    Answer answer = Ok();
    answer["scene"] = session.SceneName();
    return answer;
}

Answer HandleInbox(Session& session, Request&) {
    auto* scene = session.SceneContainer();
    if (!scene || session.SceneName() != "Game") return Fail("the inbox is polled in the Game scene");
    auto* poll = scene->TryResolve<Controller::Backend::InboxController>();
    if (!poll) return Fail("the inbox is polled in the Game scene");
    // Counted from here: a call under way may handle messages while it ends.
    const int handled = poll->HandledCount(), refused = poll->RefusedCount();
    // A call under way ends first; then the poll starts again at once.
    if (!session.RunUntil([&] { return poll->Waiting(); }, InboxFrameBudget))
        return Fail("the inbox poll did not come to rest");
    // Called only once the poll is at rest. The next wait tests before its first frame, so it
    // needs PollNow to take the poll out of Waiting at once.
    poll->PollNow();
    if (!session.RunUntil([&] { return poll->Waiting(); }, InboxFrameBudget))
        return Fail("the inbox poll did not come to rest");
    Answer answer = Ok();
    // The controller's counts keep running, so the earlier value is taken off: 4 before and 7 now
    // give 3.
    answer["handled"] = poll->HandledCount() - handled;
    answer["refused"] = poll->RefusedCount() - refused;
    return answer;
}

Answer HandleNotifications(Session& session, Request&) {
    // Read once, so all entries count from the same moment. A fire time 90000 ms after it gives
    // inSeconds 90.0, and a time already past gives a negative number.
    const auto now = session.App().Resolve<Platform::IClock>().NowMilliseconds();
    Answer answer = Ok();
    answer["scheduled"] = nlohmann::ordered_json::array();
    for (const auto& n : session.Runtime().Devices().Notifications.Scheduled()) {
        nlohmann::ordered_json entry = {{"title", n.Title},
                                        {"text", n.Text},
                                        {"inSeconds", static_cast<double>(n.FireTimeMilliseconds - now) / 1000.0},
                                        {"channel", n.ChannelId}};
        // Null means the notification sets no badge, which stays distinct from a badge of 0.
        entry["badge"] = n.Badge ? nlohmann::ordered_json(*n.Badge) : nlohmann::ordered_json(nullptr);
        answer["scheduled"].push_back(std::move(entry));
    }
    return answer;
}

}  // namespace Vorn::Cli
