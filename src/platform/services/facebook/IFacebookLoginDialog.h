#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Vorn::Platform::Services {

class ISocialGraph;

// The platform's login page over the game: the person picks (or makes) who they are on the social
// graph and whom they know there, and logs in or cancels. `answer` is called once, on the main
// thread, with the user id, or none for a cancel; the SDK must outlive the answer.
class IFacebookLoginDialog {
public:
    virtual ~IFacebookLoginDialog() = default;
    virtual void Ask(ISocialGraph& graph, std::function<void(std::optional<std::string> userId)> answer) = 0;
};

}  // namespace Vorn::Platform::Services
