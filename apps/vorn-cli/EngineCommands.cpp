#include "vorn-cli/Handlers.h"

#include "controller/ISceneTransitionHandler.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "vocabulary/Scenes.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace Vorn::Cli {

namespace {

// Where a screenshot may go: a new or plain file named *.png in a folder that exists already.
// Nothing is created but the file itself, and no link is followed.
std::string ScreenshotPathProblem(const std::string& text) {
    namespace fs = std::filesystem;
    if (text.empty()) return "field \"path\" must name a file";
    if (text.find('\0') != std::string::npos) return "field \"path\" must not hold a NUL character";
    const fs::path path(text);
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png" || path.stem().empty()) return "field \"path\" must name a .png file";
    std::error_code error;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return "the folder of \"" + text + "\" does not exist";
    const auto status = fs::symlink_status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "\"" + text + "\" exists and is not a plain file";
    return {};
}

}  // namespace

Answer HandleScene(Session& session, Request& request) {
    const auto scene = request.Name<Controller::Scenes>("name");
    if (!request.Ok()) return Fail(request.Error());
    const std::string name(Json::EnumName(*scene));
    if (!session.SceneSettled()) return Fail("a scene switch is running");
    if (session.SceneName() == name) return Fail("scene \"" + name + "\" is loaded already");

    // The game's own switch when it is there (it refreshes targets and announces the arrival).
    if (auto* handler = session.App().TryResolve<Controller::ISceneTransitionHandler>()) {
        if (!handler->SwitchToScene(*scene, false, false)) return Fail("the scene switch refused \"" + name + "\"");
    } else {
        session.Engine().Scenes().LoadScene(name);
    }
    const auto frames = session.RunUntil(
        [&] { return session.SceneSettled() && session.SceneName() == name; }, FrameBudgets::SceneLoad);
    if (!frames) return Fail("scene \"" + name + "\" did not load within " + std::to_string(FrameBudgets::SceneLoad) + " frames");
    Answer answer = Ok();
    answer["scene"] = session.SceneName();
    answer["frames"] = *frames;
    return answer;
}

Answer HandleFrames(Session& session, Request& request) {
    const auto count = request.Int("count", 0, FrameBudgets::Frames);
    if (!request.Ok()) return Fail(request.Error());
    // The game may close itself on the way (its quit ends the run after this answer).
    int64_t run = 0;
    for (; run < *count && !session.QuitRequested(); ++run) session.Frame();
    Answer answer = Ok();
    answer["frames"] = run;
    return answer;
}

Answer HandleAdvance(Session& session, Request& request) {
    // Up to a hundred years: any absence a device can see, and no overflow of the clock.
    const auto seconds = request.Number("seconds", 0.0, 100.0 * 365.25 * 24 * 3600);
    if (!request.Ok()) return Fail(request.Error());
    if (!session.JumpClock(*seconds)) return Fail("advance needs a run with --start-time");
    session.Frame();
    return Ok();
}

Answer HandleFocus(Session& session, Request& request) {
    const auto focus = request.Bool("focus");
    if (!request.Ok()) return Fail(request.Error());
    // A phone that leaves the app loses the focus and pauses it; coming back is the reverse.
    auto& app = session.Engine().App();
    app.ReportFocus(*focus);
    app.ReportPause(!*focus);
    session.Frame();
    return Ok();
}

Answer HandleScreenshot(Session& session, Request& request) {
    const auto path = request.Text("path");
    if (!request.Ok()) return Fail(request.Error());
    if (auto problem = ScreenshotPathProblem(*path); !problem.empty()) return Fail(problem);
    if (auto saved = session.Engine().SaveScreenshot(*path); !saved) return Fail(saved.ErrorMessage());
    Answer answer = Ok();
    answer["path"] = *path;
    return answer;
}

Answer HandleQuit(Session& session, Request&) {
    session.RequestQuit();
    return Ok();
}

}  // namespace Vorn::Cli
