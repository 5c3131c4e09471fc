#pragma once

#include "platform/engine/render/Texture.h"

#include <functional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class SpriteRegistry;
}

namespace Vorn::Content {

// The project's own art, drawn in code into RGBA textures: nothing is loaded or downloaded.
//
// RegisterAll adds, by name: "coin", "bag", "shield", "hammer" (attack), "mask" (raid), "bolt"
// (energy), "star", "crosshair", "character_0" to "character_49" (five kinds of figure, told apart
// by their hats, in ten colours, with five kinds of face for each fifty), "location_0" to
// "location_9" (map pictures), "slot_background_0" to "slot_background_9" (the territories' street
// scenes behind the slot machine), "avatar_0" to "avatar_11" (portraits of generated opponents),
// "lock" (a padlock), "dotted_line", "footsteps", "map_road", "tree", "button",
// "button_pressed", "button_disabled", "button_spin", "button_spin_auto", "frame", "panel",
// "background", "background_map", "bar_back", "bar_fill", "white", the slot-symbol names
// "money_slot" (a bundle of banknotes), "coin_slot", "shield_slot", "attack_slot" (hammer),
// "raid_slot" (mask) and "energy_slot" (bolt), the rest of the reels' symbols "coins" (a pile) and
// "bag_gold", "shield_gold", "hammer_gold", "mask_gold", "bolt_gold" (on gold medals), and the slot
// machine's "gun", "slot_frame", "reel_drum", "glow", "button_spin_pressed",
// "button_spin_auto_pressed", "button_bet", "button_bet_pressed", "bar_fill_energy",
// "bar_fill_frenzy"; and the frame materials "slot_frame_rust" to "slot_frame_crown".
class SpriteFactory {
public:
    using Texture = Platform::Engine::Texture;
    using SpriteRegistry = Platform::Engine::SpriteRegistry;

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
    // kind 0 to 49: the hat is kind % 5 (top hat, cap, fedora, beanie, bowler), the colour
    // kind % 10, the face kind / 10 (plain, moustache, dark glasses, cigar, eye patch).
    static Texture Character(int kind, int width = 128, int height = 192);
    // index 0 to 9: a street scene per territory (docks, canal, market, foundry, neon alley,
    // harbour, marble quarter, casino mile, hills, tower).
    static Texture SlotBackground(int index, int width = 270, int height = 480);
    // index 0 to 11: a round portrait, told apart by hat, colour and face.
    static Texture Avatar(int index, int size = 128);
    static Texture Lock(int size = 64);
    static Texture DottedLine(int width = 128, int height = 8);
    static Texture Footsteps(int size = 64);
    // The world map's pieces: a stretch of dirt road (vertical) and a tree.
    static Texture MapRoad(int width = 32, int height = 96);
    static Texture Tree(int size = 64);
    static Texture Location(int index, int width = 256, int height = 192);
    static Texture Button(int r, int g, int b, const std::string& label, int width = 256, int height = 96);
    static Texture Frame(int size = 256);
    // The slot machine's art: a pile of coins, a bundle of banknotes ("money_slot"), the gold
    // variant of a symbol (on a gold medal), a gun (light greys, for tinting), the machine's metal
    // frame (light, for its material's tint), a reel's drum shading and a soft round glow.
    static Texture Coins(int size = 128);
    static Texture Money(int size = 128);
    static Texture Golden(const Texture& symbol, int size = 128);
    static Texture Gun(int width = 192, int height = 96);
    static Texture SlotFrame(int size = 256);
    static Texture ReelDrum(int width = 64, int height = 256);
    static Texture Glow(int size = 64);

private:
    // Adds every picture of RegisterAll to the registry as a recipe (drawn on first use).
    static void AddRecipes(SpriteRegistry& sprites);
    static void Recipe(SpriteRegistry& sprites, std::string name, std::function<Texture()> draw);
    static void AddSlotMachineRecipes(SpriteRegistry& sprites);
    // The slot machines' frame materials ("slot_frame_rust" ... "slot_frame_crown").
    static void AddSlotMachineMaterials(SpriteRegistry& sprites);
};

}  // namespace Vorn::Content
