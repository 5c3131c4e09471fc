#pragma once

#include "platform/engine/render/Color.h"

namespace Vorn::Content::Palette {

// The colours the scenes share, named for what they colour. A colour one builder alone uses stays
// beside it.

// Amounts, names and the headings of panels: the game's gold.
inline constexpr Platform::Engine::Color Gold = Platform::Engine::Color::FromBytes(255, 214, 80);
// The big titles of the launch screen and the settings panel, a shade warmer than Gold.
inline constexpr Platform::Engine::Color TitleGold{1.0f, 0.82f, 0.31f};
// Secondary text on the list screens: descriptions, times, statuses.
inline constexpr Platform::Engine::Color Pale = Platform::Engine::Color::FromBytes(200, 200, 215);

}  // namespace Vorn::Content::Palette
