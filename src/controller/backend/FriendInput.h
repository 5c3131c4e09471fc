#pragma once

#include "controller/backend/InboxPayload.h"
#include "model/FriendPublicState.h"
#include "platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vorn::Controller::Backend {

// Readers of what other players' clients write: inbox payloads and public documents. Both come
// from clients we do not control, so every value is checked before anything is built from it;
// a text that fails a check gives an error naming the reason and nothing else.
class FriendInput {
public:
    // Inbox payloads are small; the backend accepts at most this many bytes.
    static constexpr size_t MaxPayloadBytes = 4096;
    // Public documents are at most this large on the backend.
    static constexpr size_t MaxDocumentBytes = 64 * 1024;
    // Nothing the game writes nests deeper than this; deeper texts are refused before parsing.
    static constexpr int MaxDepth = 8;

    // A JSON object with a known action; an attack carries slot 0 to 4, mode 0 or 1, a payout of
    // 0 or more (larger than a signed 64-bit number: the largest one) and a boolean isShielded.
    static Platform::Result<InboxPayload> ReadPayload(std::string_view text);

    // A public document, checked as a fetched copy of the player's own: a level below
    // levelCount, five character states of level 0 to 5 and no negative amount.
    static Platform::Result<Model::FriendPublicState> ReadDocument(std::string_view text, int32_t levelCount);

    // Whether a text nests objects and arrays no deeper than maxDepth (strings are skipped).
    static bool WithinDepth(std::string_view text, int maxDepth);
};

}  // namespace Vorn::Controller::Backend
