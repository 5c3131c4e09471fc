#pragma once

#include "platform/LifeGuard.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"
#include "platform/services/facebook/IFacebookLoginDialog.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Platform::Services {

// The Facebook SDK stand-in's login page over the game. It lists the users of the social graph the
// SDK speaks to (the embedded backend's, or the shared one), makes a new user from a typed name,
// lets the person pick who they are (a tap on a name) and tick whom they know there (the tick
// beside a name: the platform's friend list, mutual), and logs in as the picked user or cancels
// (CANCEL, or the back key).
class FacebookLoginDialog final : public Engine::Component, public IFacebookLoginDialog {
public:
    static constexpr size_t Rows = 7;  // names shown at once, the newest last
    static constexpr size_t MaxNameLength = 40;

    static FacebookLoginDialog& Build(Engine::Scene& scene);

    void Ask(ISocialGraph& graph, std::function<void(std::optional<std::string> userId)> answer) override;
    bool IsShown() const;

    struct Row {
        Engine::GameObject* object = nullptr;
        Engine::Button* pick = nullptr;
        Engine::Image* pickImage = nullptr;
        Engine::Text* name = nullptr;
        Engine::Button* tick = nullptr;
        Engine::Text* tickText = nullptr;
    };
    struct Parts {
        Engine::GameObject* root = nullptr;
        std::array<Row, Rows> rows{};
        Engine::Text* typed = nullptr;
        Engine::Text* status = nullptr;
        Engine::Button* create = nullptr;
        Engine::Button* logIn = nullptr;
        Engine::Button* cancel = nullptr;
    };
    explicit FacebookLoginDialog(Parts parts);

protected:
    void Update(float frameTime) override;

private:
    struct User {
        std::string id;
        std::string name;
    };
    void Refresh(std::optional<std::string> pick = {});
    void Show();
    void CreateUser();
    void LogIn();
    void End(std::optional<std::string> userId);

    Parts _parts;
    ISocialGraph* _graph = nullptr;
    std::function<void(std::optional<std::string>)> _answer;
    std::vector<User> _users;
    std::optional<std::string> _picked;
    std::vector<std::string> _friends;
    std::string _name;
    bool _busy = false;
    std::vector<Engine::EventSubscription> _clicks;
    LifeGuard _life;
};

}  // namespace Vorn::Platform::Services
