/*
 * Turns one line of JSON into one handler call and its answer. Dispatch looks the name up in a
 * fixed table and tests the line step by step: length, syntax, shape, command name, member names
 * and the tutorial's refusal. The first test that fails supplies the answer, so a handler runs
 * only for an object whose members its command lists. The values of those members are not checked
 * here; handlers read them through Request.
 */
#include "vorn-cli/CommandTable.h"

#include "platform/log/Log.h"
#include "vorn-cli/Handlers.h"
#include "vorn-cli/Request.h"

#include <algorithm>
#include <array>
#include <exception>

namespace Vorn::Cli {

namespace {

// An empty field list means that the command takes nothing besides "cmd". The array's size follows
// from its rows, so a new command needs just a row here and a handler.
const std::array CommandList{
    Command{"state", {}, &HandleState},
    Command{"spin", {}, &HandleSpin},
    Command{"queue", {"category", "amount", "isEvent"}, &HandleQueue},
    Command{"queuePayout", {"resource", "amount"}, &HandleQueuePayout},
    Command{"bet", {}, &HandleBet},
    Command{"stage", {"name"}, &HandleStage},
    Command{"upgradeInfo", {"index"}, &HandleUpgradeInfo},
    Command{"upgrade", {"index"}, &HandleUpgrade},
    Command{"nextLevel", {}, &HandleNextLevel},
    Command{"shoot", {"index"}, &HandleShoot},
    Command{"finish", {}, &HandleFinish},
    Command{"resource", {"op", "resource", "amount"}, &HandleResource},
    Command{"tutorial", {"step"}, &HandleTutorial},
    Command{"shop", {"op", "title", "outcome"}, &HandleShop},
    Command{"ad", {"resource", "outcome"}, &HandleAd},
    Command{"tracking", {}, &HandleTracking},
    Command{"scene", {"name"}, &HandleScene},
    Command{"frames", {"count"}, &HandleFrames},
    Command{"advance", {"seconds"}, &HandleAdvance},
    Command{"focus", {"focus"}, &HandleFocus},
    Command{"store", {}, &HandleStore},
    Command{"login", {}, &HandleLogin},
    Command{"account", {}, &HandleAccount},
    Command{"fb", {"op", "user", "name", "dialog", "outcome", "recipients", "error"}, &HandleFacebook},
    Command{"friends", {}, &HandleFriends},
    Command{"viewFriend", {"id"}, &HandleViewFriend},
    Command{"inbox", {}, &HandleInbox},
    Command{"notifications", {}, &HandleNotifications},
    Command{"bribe", {"op", "friends", "resource", "friend"}, &HandleBribe},
    Command{"invite", {"op", "outcome", "recipients"}, &HandleInvite},
    Command{"deeplink", {"channel", "referrer"}, &HandleDeeplink},
    Command{"torvale", {"op", "outcome", "post"}, &HandleTorvale},
    Command{"screen", {"action", "op", "row"}, &HandleScreen},
    Command{"tap", {"name"}, &HandleTap},
    Command{"layout", {}, &HandleLayout},
    Command{"screenshot", {"path"}, &HandleScreenshot},
    Command{"quit", {}, &HandleQuit},
};

// Matches the exact name, case included. The pointer leads into the static table, so it stays
// valid and must not be freed; an unknown name gives null.
const Command* FindCommand(std::string_view name) {
    for (const auto& command : CommandList)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace

std::span<const Command> Commands() { return CommandList; }

Answer Dispatch(Session& session, std::string_view line) {
    // Tested before parsing, so an oversized line costs no parse: 65536 bytes pass, 65537 do not.
    if (line.size() > MaxLineLength) return Fail("line longer than " + std::to_string(MaxLineLength) + " bytes");
    // With exceptions off, broken JSON comes back as a discarded value. That is tested before
    // is_object, which would also be false and would give the less exact answer.
    auto body = nlohmann::ordered_json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded()) return Fail("not JSON");
    if (!body.is_object()) return Fail("not a JSON object");
    auto cmd = body.find("cmd");
    if (cmd == body.end()) return Fail("missing field \"cmd\"");
    if (!cmd->is_string()) return Fail("field \"cmd\" must be a text");
    const auto name = cmd->get<std::string>();
    const Command* command = FindCommand(name);
    if (!command) return Fail("unknown command \"" + name + "\"");
    // Naming the stray member exposes typing errors: {"cmd":"upgrade","idx":2} is refused because
    // of "idx" instead of reaching the handler without its index.
    for (const auto& [member, value] : body.items()) {
        if (member == "cmd") continue;
        if (std::find(command->fields.begin(), command->fields.end(), member) == command->fields.end())
            return Fail("command \"" + name + "\" takes no field \"" + member + "\"");
    }
    Request request(body);
    // An answer from here takes the place of the handler's, so the command does not run.
    if (auto refused = TutorialRefusal(session, name, body)) return *refused;
    // The game reports its own failures as log lines and values; this guard only keeps a fault in
    // a handler from ending the run.
    try {
        return command->handler(session, request);
    } catch (const std::exception& e) {
        // The failure goes both to the log and into the answer, and the caller can go on with the
        // next line.
        Platform::Log::Error("vorn-cli: command \"{0}\" failed: {1}", name, e.what());
        return Fail(std::string("internal error: ") + e.what());
    }
}

}  // namespace Vorn::Cli
