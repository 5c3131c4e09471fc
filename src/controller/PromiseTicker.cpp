/*
 * Moves the inherited promise timer on by one frame's time per tick.
 */
#include "controller/PromiseTicker.h"

#include "platform/engine/core/Time.h"

namespace Vorn::Controller {

void PromiseTicker::Tick() { Update(_time.DeltaTimeExact()); }

}  // namespace Vorn::Controller
