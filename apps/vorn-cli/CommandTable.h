#pragma once

#include "vorn-cli/Answer.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Vorn::Cli {

class Request;
class Session;

using Handler = Answer (*)(Session& session, Request& request);

// One command of `run`: its name (the "cmd" member), every other member it accepts, and its
// handler. A line with a member the command does not list is refused before the handler runs.
struct Command {
    std::string_view name;
    // Owned: an initializer_list member would point into an array that ends with the braced
    // initializer, before the table is read.
    std::vector<std::string_view> fields;
    Handler handler;
};

// Every command, in the order docs/automation.md lists them.
std::span<const Command> Commands();

// The longest line a command may take; anything longer is refused unread.
inline constexpr std::size_t MaxLineLength = 64 * 1024;

// Reads one line and runs its command. Never throws: a line that is not a JSON object, names no
// known command or has a bad member is answered with "ok" false and changes nothing.
Answer Dispatch(Session& session, std::string_view line);

}  // namespace Vorn::Cli
