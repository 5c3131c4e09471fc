// Fuzzes what other players' clients write and this client reads: the input's first byte picks an
// inbox payload or a public document, the rest is its text. A text that is read must hold only
// values the rules accept, and applying it as a pending message to a friend's territory must keep
// the territory sound; nothing may crash or show undefined behaviour.

#include "controller/backend/FriendInput.h"
#include "controller/backend/TargetMessageController.h"
#include "model/FriendCharacters.h"
#include "model/FriendTargetData.h"
#include "platform/log/Log.h"
#include "vocabulary/FriendInboxItem.h"
#include "vocabulary/FriendListEntry.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The territory table's length in the shipped assets is larger; any positive count will do.
constexpr int32_t LevelCount = 20;

void CheckPayload(const std::string& text) {
    using namespace Vorn;
    auto payload = Controller::Backend::FriendInput::ReadPayload(text);
    if (!payload) return;
    if (payload->action == Controller::Backend::InboxAction::Attack) {
        const auto& attack = payload->attack;
        if (!attack || attack->slot < 0 || attack->slot > 4 || attack->payout < 0) std::abort();
    }
    Model::FriendPublicState document;
    document.Coins = 1000;
    document.Shields = 1;
    document.Stars = 3;
    document.States.fill({3, false});
    auto target = std::make_shared<Model::FriendTargetData>(Controller::Facebook::FriendListEntry{"F", "f", {}}, document);
    std::vector<Controller::Api::Responses::FriendInboxItem> inbox{{1, text}, {2, text}};
    Controller::Backend::TargetMessageController::ApplyInboxToTarget(target, &inbox);
    if (target->Coins() < 0 || target->Shields() < 0 || target->Stars() < 0) std::abort();
    for (int32_t i = 0; i < 5; ++i)
        if (target->Characters()->GetState(i).Level < 0) std::abort();
}

void CheckDocument(const std::string& text) {
    using namespace Vorn;
    auto document = Controller::Backend::FriendInput::ReadDocument(text, LevelCount);
    if (!document) return;
    if (document->Level < 0 || document->Level >= LevelCount || document->Coins < 0 || document->Shields < 0 ||
        document->Stars < 0)
        std::abort();
    for (const auto& state : document->States)
        if (state.Level < 0 || state.Level > 5) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return -1;
    // Refusals are logged; a fuzz run needs no log lines.
    static Vorn::Platform::LogCapture quiet;
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        CheckPayload(text);
    else
        CheckDocument(text);
    return 0;
}
