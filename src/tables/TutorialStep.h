#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Tables {

// One step of the tutorial's script: where it plays, what it asks of the player and what advances
// it. The flow holds the player's input to Widget (an object's name; a trailing '*' takes every
// object whose name begins so) while the step lasts.
struct TutorialStep {
    int32_t Step = 0;
    // The scene that shows the step ("Game", "Attack", "Raid").
    std::string Scene;
    // The automation command that plays it: spin, bet, shoot, finish, stage, upgrade or tap.
    std::string Asks;
    std::string Widget;
    // What ends the step: "Tap" (a click on Widget's button), "SpinStopped" (the reels stopped),
    // "Stage" (the stage switch to Argument ended), "Upgraded" (a character was upgraded) or
    // "Shot" (Argument shots of the attack or raid were taken).
    std::string Until;
    std::string Argument;
    // A combination queued for the step's spin ("" none): a category and an amount by name.
    std::string QueueCategory;
    std::string QueueAmount;
    std::string Text;

    VORN_FIELDS(TutorialStep, Step, Scene, Asks, Widget, Until, Argument, QueueCategory, QueueAmount, Text)
};

}  // namespace Vorn::Tables
