/*
 * Gives each member its own storage key, all different from those of Frenzy.
 */
#include "model/Frenzy2.h"

namespace Vorn::Model {

Frenzy2::Frenzy2()
    : _timeout("frenzyTimeout"),
      _rewardNumber("frenzyRewardNumber"),
      _frenzyType("frenzyType"),
      _collected("frenzyCollected"),
      _hasStarted("frenzyStarted") {}

}  // namespace Vorn::Model
