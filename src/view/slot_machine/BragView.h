#pragma once

#include "platform/engine/scene/Component.h"

#include <string_view>

namespace Vorn::Platform::Engine {
class Text;
}
namespace Vorn::Controller {
class InviteLinkController;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}
namespace Vorn::View {
class ImageGenerator;
}

namespace Vorn::View::SlotMachine {

// The brag buttons of the feedback: each operation captures the brag picture (when a capture is
// set) and shares the player's invite link on Facebook with the brag's title and no description.
class BragView final : public Platform::Engine::Component {
public:
    static constexpr std::string_view AttackTitle = "Executed Gang Attack";
    static constexpr std::string_view RaidTitle = "Executed Gang Raid";
    static constexpr std::string_view LevelupTitle = "Upgraded Gang";
    static constexpr std::string_view FrenzyTitle = "Finished Frenzy";

    // Editor fields, both optional: the capture of the brag picture (its template is drawn with
    // the title in `_pictureTitle`).
    ImageGenerator* _imageGenerator = nullptr;
    Platform::Engine::Text* _pictureTitle = nullptr;

    void Init(Controller::Facebook::IFacebook& facebook, Controller::InviteLinkController& links);

    void BragAttack();
    void BragRaid();
    void BragLevelup();
    void BragFrenzy();

private:
    // False when nothing was shared (no link yet, or not injected).
    bool Brag(std::string_view title, bool logOutcome);
    void CapturePicture(std::string_view title);

    Controller::Facebook::IFacebook* _facebook = nullptr;
    Controller::InviteLinkController* _links = nullptr;
};

}  // namespace Vorn::View::SlotMachine
