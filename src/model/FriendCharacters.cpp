/*
 * Holds character states in memory, filled at random or from an array, and checks the index on
 * single reads and writes.
 */
#include "model/FriendCharacters.h"

#include "platform/log/Log.h"
#include "utility/RandomUtil.h"

#include <algorithm>

namespace Vorn::Model {

namespace {
// A generated territory shows characters between these levels (the upper bound excluded).
constexpr int32_t RandomLevelMin = 1;
// Excluded, so the highest random level is 4.
constexpr int32_t RandomLevelEnd = 5;
}  // namespace

FriendCharacters::FriendCharacters() : _states(Count) {
    for (auto& state : _states) state = {Utility::Random::RandomUtil::Range(RandomLevelMin, RandomLevelEnd), false};
}

// Like the default constructor this makes exactly Count entries, and no method resizes the list,
// so a checked index is always valid.
FriendCharacters::FriendCharacters(const std::array<CharacterState, Count>& states)
    : _states(states.begin(), states.end()) {}

CharacterState FriendCharacters::GetState(int32_t index) const {
    if (index < 0 || index >= Count) {
        Platform::Log::Error("Character index {0} is outside 0 to {1}", index, Count - 1);
        // The caller gets a level 0, undamaged state, which looks the same as a real fresh
        // character.
        return {};
    }
    return _states[index];
}

void FriendCharacters::SetState(int32_t index, CharacterState state) {
    if (index < 0 || index >= Count) {
        Platform::Log::Error("Character index {0} is outside 0 to {1}", index, Count - 1);
        return;
    }
    _states[index] = state;
}

void FriendCharacters::SetStates(const std::array<CharacterState, Count>& states) {
    // Overwrites in place; both sides hold Count entries, so the copy cannot run past the end.
    std::copy(states.begin(), states.end(), _states.begin());
}

void FriendCharacters::Reset() {
    for (auto& state : _states) state = {};
}

}  // namespace Vorn::Model
