#pragma once

#include "platform/engine/core/Event.h"

namespace Vorn::View::SlotMachine {

class Reel;

// Raised by a reel, with itself, when it has come to rest on its chosen symbol.
class StoppedSpinningEvent final : public Platform::Engine::Event<Reel&> {};

}  // namespace Vorn::View::SlotMachine
