#pragma once

#include "platform/engine/Texture.h"

#include <string>
#include <vector>

namespace Vorn::Platform::Engine {

class SpriteRegistry;

// The project's own art, drawn in code into RGBA textures: nothing is loaded or downloaded.
//
// RegisterAll adds, by name: "coin", "bag", "shield", "hammer" (attack), "mask" (raid), "bolt"
// (energy), "star", "crosshair", "character_0" to "character_9" (five kinds of figure, told apart
// by their hats, in ten colours), "location_0" to "location_9" (map pictures), "button",
// "button_pressed", "button_disabled", "button_spin", "button_spin_auto", "frame", "panel",
// "background", "background_map", "bar_back", "bar_fill", "white", and the slot-symbol names
// "money_slot" (bag), "coin_slot", "shield_slot", "attack_slot" (hammer), "raid_slot" (mask) and
// "energy_slot" (bolt).
class SpriteFactory {
public:
    static void RegisterAll(SpriteRegistry& sprites);
    // The names RegisterAll adds.
    static std::vector<std::string> Names();

    static Texture Coin(int size = 128);
    static Texture Bag(int size = 128);
    static Texture Shield(int size = 128);
    static Texture Hammer(int size = 128);
    static Texture Mask(int size = 128);
    static Texture Bolt(int size = 128);
    static Texture Star(int size = 128);
    static Texture Crosshair(int size = 128);
    // kind 0 to 9: the hat is kind % 5 (top hat, cap, fedora, beanie, bowler), the colour per kind.
    static Texture Character(int kind, int width = 128, int height = 192);
    static Texture Location(int index, int width = 256, int height = 192);
    static Texture Button(int r, int g, int b, const std::string& label, int width = 256, int height = 96);
    static Texture Frame(int size = 256);
};

}  // namespace Vorn::Platform::Engine
