#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace Vorn::Content {

// The game's sounds, each made by code here (no recorded sample): the clip set the audio mixer is
// built with, in the order of Sound.
class SoundBank {
public:
    enum class Sound : uint16_t {
        ReelSpin,     // a loop while the reels run
        ReelStop,     // one reel comes to rest
        CoinSmall,    // a win of coins, by its size
        CoinMedium,
        CoinLarge,
        BigWin,       // three of a kind: the jingle
        ShieldGain,
        EnergyGain,
        RevengeGain,
        HammerShot,   // an attack's shot
        ShieldBlock,  // ... stopped by a shield
        RaidDig,      // a raid's tap
        RaidReveal,   // ... and what it turned up
        UpgradeStar,
        ButtonTap,
        Toast,
        Music,        // a short loop under everything
        Count
    };

    // Loop slots of the mixer.
    static constexpr int MusicSlot = 0;
    static constexpr int ReelSlot = 1;

    SoundBank() = delete;

    static uint16_t Id(Sound sound) { return static_cast<uint16_t>(sound); }
    // Every sound, index = Sound. Deterministic: the same samples on every run.
    static std::vector<Platform::Audio::AudioClip> Make();
};

}  // namespace Vorn::Content
