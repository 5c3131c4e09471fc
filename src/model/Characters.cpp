#include "model/Characters.h"

#include "platform/log/Log.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>

namespace Vorn::Model {

namespace {
constexpr const char* Key = "chars";
}

Characters::Characters() : _states(Key) {
    if (!Controller::LocalStoreBase::Has(Key)) {
        Reset();
        return;
    }
    // A damaged list (wrong length, levels out of range, unreadable) is mended in memory only, so
    // the stored text stays as it was until the next real change writes the list again.
    if (Repair(_states.MutableValue()))
        Platform::Log::Warning("Stored characters were damaged and have been mended");
}

bool Characters::Repair(std::vector<CharacterState>& states) const {
    bool mended = states.size() != static_cast<size_t>(Count);
    states.resize(Count);
    for (auto& state : states) {
        const int32_t level = std::clamp(state.Level, 0, MaxLevel);
        mended = mended || level != state.Level;
        state.Level = level;
    }
    return mended;
}

CharacterState Characters::GetState(int32_t index) const {
    if (index < 0 || index >= Count) {
        Platform::Log::Error("Character index {0} is outside 0 to {1}", index, Count - 1);
        return {};
    }
    return _states.Value()[index];
}

void Characters::SetState(int32_t index, CharacterState state) {
    if (index < 0 || index >= Count) {
        Platform::Log::Error("Character index {0} is outside 0 to {1}", index, Count - 1);
        return;
    }
    auto states = _states.Value();
    states[index] = state;
    _states.SetValue(std::move(states));
}

void Characters::Reset() { _states.SetValue(std::vector<CharacterState>(Count)); }

}  // namespace Vorn::Model
