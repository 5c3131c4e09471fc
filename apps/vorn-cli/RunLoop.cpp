#include "vorn-cli/RunLoop.h"

#include "vocabulary/LocalStoreBase.h"
#include "vorn-cli/CommandTable.h"
#include "vorn-cli/Session.h"

#include <string>

namespace Vorn::Cli {

namespace {

// One line without its end ("\n" or "\r\n"); a line longer than the limit is read to its end but
// not kept. False at the end of the input.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') break;
        if (line.size() > MaxLineLength)
            tooLong = true;
        else
            line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

void RunCommands(Session& session, std::istream& in, std::ostream& out) {
    std::string line;
    bool tooLong = false;
    while (!session.QuitRequested() && ReadBoundedLine(in, line, tooLong)) {
        if (!tooLong && IsBlank(line)) continue;
        Answer answer = tooLong ? Fail("line longer than " + std::to_string(MaxLineLength) + " bytes")
                                : Dispatch(session, line);
        // A command is done only when what it changed is stored: a write the store refused is
        // tried once more, and a failure is the command's answer, never an "ok" that a restart
        // would take back.
        if (Controller::LocalStoreBase::HasUnsaved() && !Controller::LocalStoreBase::RetryUnsaved()) {
            std::string keys;
            for (const auto& key : Controller::LocalStoreBase::UnsavedKeys()) keys += (keys.empty() ? "" : ", ") + key;
            answer = Fail("not stored (the preference store refused the write): " + keys);
        }
        // Texts from the game are UTF-8; a stray byte is replaced rather than failing the answer.
        out << answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out.flush();
    }
    // Saves and other requests the last commands sent still reach the backend before the end.
    session.FinishRequests();
}

}  // namespace Vorn::Cli
