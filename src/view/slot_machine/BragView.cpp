#include "view/slot_machine/BragView.h"

#include "controller/InviteLinkController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookShare.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"
#include "view/ImageGenerator.h"

#include <string>

namespace Vorn::View::SlotMachine {

void BragView::Init(Controller::Facebook::IFacebook& facebook, Controller::InviteLinkController& links) {
    _facebook = &facebook;
    _links = &links;
}

void BragView::BragAttack() { Brag(AttackTitle, true); }
void BragView::BragRaid() { Brag(RaidTitle, false); }
void BragView::BragLevelup() { Brag(LevelupTitle, false); }
void BragView::BragFrenzy() { Brag(FrenzyTitle, false); }

bool BragView::Brag(std::string_view title, bool logOutcome) {
    if (!_facebook || !_links) {
        Platform::Log::Error("BragView: not initialised");
        return false;
    }
    // A share without the link would post an empty link: nothing to brag with yet.
    if (!_links->IsLinkGenerated()) {
        Platform::Log::Warning("BragView: no invite link to share yet");
        return false;
    }
    CapturePicture(title);
    auto shared = _facebook->Share().Share(*_links->Url(), std::string(title), "");
    // The answer may come after this view's scene is gone: the follow-up needs nothing of it.
    if (logOutcome) shared.Then([](bool done) { Platform::Log::Info("bragged attack: {0}", done); });
    return true;
}

void BragView::CapturePicture(std::string_view title) {
    if (!_imageGenerator || !_imageGenerator->_braggingTemplate) return;
    Platform::Engine::GameObject& picture = *_imageGenerator->_braggingTemplate;
    if (_pictureTitle) _pictureTitle->SetText(title);
    // The camera sees exactly the picture's layout, wherever the screen put it.
    if (_imageGenerator->_renderCamera) _imageGenerator->_renderCamera->SetViewRect(picture.Transform().WorldBounds());
    _imageGenerator->GenerateImage(picture);
}

}  // namespace Vorn::View::SlotMachine
