/*
 * Draws one character at a given level by switching lock markers and dotted lines on or off and
 * moving the lower edge of a mask. Assign fills in what depends on the character and then hands
 * over to SetLevel, which can also be called alone when only the level changes. The editor fields
 * are checked before use, so a scene may leave some of them unset.
 */
#include "view/territory/CharacterView.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"
#include "tables/CharacterData.h"
#include "utility/MathUtility.h"

namespace Vorn::View::Territory {


namespace {

// The share of the picture's height that one level uncovers.
constexpr float HeightPerLevel = 0.25f;
// Marker m shows while the level is at most 4 - m; line k while it is at most k + 2.
constexpr int32_t LastLockedLevel = 4;
constexpr int32_t FirstDottedLineLevel = 2;

}  // namespace

void CharacterView::Assign(const Tables::CharacterData& data, int32_t level) {
    auto& sprites = Services().sprites;
    if (_normalImg) _normalImg->SetSprite(sprites, data.Sprite);
    if (_backgroundImg) _backgroundImg->SetSprite(sprites, data.Sprite);
    // Set before SetLockPositions, whose warning prints the name.
    _displayName = data.DisplayName;
    if (_nameText) _nameText->SetText(_displayName);
    SetLockPositions(data.LocksOffsetX);
    SetLevel(level);
}

void CharacterView::SetLevel(int32_t level) {
    _level = level;
    GetGameObject().SetActive(level > 0);
    // A hidden character keeps its old markers and mask; the next positive level sets them all
    // again.
    if (level <= 0) return;

    for (size_t m = 0; m < _levelLocks.size(); ++m)
        if (_levelLocks[m]) _levelLocks[m]->SetActive(level <= LastLockedLevel - static_cast<int32_t>(m));
    for (size_t k = 0; k < _dottedLines.size(); ++k)
        if (_dottedLines[k]) _dottedLines[k]->SetActive(level <= static_cast<int32_t>(k) + FirstDottedLineLevel);

    if (_characterLockedMask && _normalImg) {
        auto& mask = _characterLockedMask->Transform();
        float height = _normalImg->Transform().Size().y;
        // With a height of 400, level 1 gives an offset of 0, level 3 gives 200 and level 5 gives
        // 400, the full height.
        mask.SetOffsetMin({mask.OffsetMin().x, HeightPerLevel * height * static_cast<float>(level - 1)});
    }
}

// Changes the stored level too, so repeated calls keep lowering it; from level 1 the character is
// hidden.
void CharacterView::DecreaseLevelVisual() { SetLevel(_level - 1); }

void CharacterView::SetLockPositions(const std::vector<float>& offsets) {
    if (offsets.size() < _levelLocks.size())
        Platform::Log::Warning("CharacterView {0}: {1} lock offsets for {2} lock markers", _displayName,
                               offsets.size(), _levelLocks.size());
    float width = _backgroundImg ? _backgroundImg->Transform().Size().x : 0.0f;
    for (size_t i = 0; i < _levelLocks.size() && i < offsets.size(); ++i) {
        if (!_levelLocks[i]) continue;
        auto& lock = _levelLocks[i]->Transform();
        float x = Utility::Math::MathUtility::Normalize(offsets[i], {0.0f, 1.0f}, {0.0f, width});
        lock.SetAnchoredPosition({x, lock.AnchoredPosition().y});
    }
}

}  // namespace Vorn::View::Territory
