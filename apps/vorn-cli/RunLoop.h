#pragma once

#include <istream>
#include <ostream>

namespace Vorn::Cli {

class Session;

// Reads commands, one JSON object per line, until the input ends or a command quits, and writes
// one answer line for each (flushed at once, so a driving process can wait for it). Lines of only
// blanks carry no command and are skipped.
void RunCommands(Session& session, std::istream& in, std::ostream& out);

}  // namespace Vorn::Cli
