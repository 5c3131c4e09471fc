#pragma once

#include "vorn-cli/Answer.h"

#include <optional>
#include <string_view>

namespace Vorn::Cli {

// Forward declarations are enough here, since the signatures use both classes by reference only.
class Request;
class Session;

// The handlers of the command table, one per command; docs/automation.md describes each answer.

// StateCommands.cpp
Answer HandleState(Session& session, Request& request);
Answer HandleStore(Session& session, Request& request);

// SlotCommands.cpp
Answer HandleSpin(Session& session, Request& request);
Answer HandleQueue(Session& session, Request& request);
Answer HandleQueuePayout(Session& session, Request& request);
Answer HandleBet(Session& session, Request& request);

// TerritoryCommands.cpp
Answer HandleStage(Session& session, Request& request);
Answer HandleUpgradeInfo(Session& session, Request& request);
Answer HandleUpgrade(Session& session, Request& request);
Answer HandleNextLevel(Session& session, Request& request);

// AttackCommands.cpp
Answer HandleShoot(Session& session, Request& request);
// Refused while shots are left, so HandleShoot has to use them up first.
Answer HandleFinish(Session& session, Request& request);

// RuleCommands.cpp
Answer HandleResource(Session& session, Request& request);

// ShopCommands.cpp
Answer HandleShop(Session& session, Request& request);
Answer HandleAd(Session& session, Request& request);
Answer HandleTracking(Session& session, Request& request);
// AccountCommands.cpp
Answer HandleLogin(Session& session, Request& request);
Answer HandleAccount(Session& session, Request& request);

// EngineCommands.cpp
Answer HandleScene(Session& session, Request& request);
// Ends early when a quit is requested, so the answer can hold fewer frames than asked for.
Answer HandleFrames(Session& session, Request& request);
// Works only in a run whose clock can jump, and runs one frame after the jump.
Answer HandleAdvance(Session& session, Request& request);
Answer HandleFocus(Session& session, Request& request);
Answer HandleScreenshot(Session& session, Request& request);
// Only requests the quit; the answer is still returned to the caller.
Answer HandleQuit(Session& session, Request& request);

// SocialCommands.cpp
Answer HandleFacebook(Session& session, Request& request);
Answer HandleFriends(Session& session, Request& request);
Answer HandleViewFriend(Session& session, Request& request);
Answer HandleInbox(Session& session, Request& request);
Answer HandleNotifications(Session& session, Request& request);

// SocialRuleCommands.cpp
Answer HandleBribe(Session& session, Request& request);
Answer HandleInvite(Session& session, Request& request);
Answer HandleDeeplink(Session& session, Request& request);
Answer HandleTorvale(Session& session, Request& request);

// ScreenCommands.cpp
Answer HandleScreen(Session& session, Request& request);
Answer HandleLayout(Session& session, Request& request);

// TutorialCommands.cpp
Answer HandleTutorial(Session& session, Request& request);
Answer HandleTap(Session& session, Request& request);
// While a run with --tutorial leads the tutorial, a player's action that the current step does not
// ask for is refused (naming the step) before anything happens; none otherwise.
std::optional<Answer> TutorialRefusal(Session& session, std::string_view command, const nlohmann::ordered_json& body);

}  // namespace Vorn::Cli
