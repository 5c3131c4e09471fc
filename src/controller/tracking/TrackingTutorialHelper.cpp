/*
 * Turns a tutorial step number into the label a tracking funnel uses for it. CurrentStateName
 * reads the step from the tutorial model on every call and passes it to the static StateName,
 * which looks the step up in a fixed table. Nothing is cached, so the label follows the model.
 */
#include "controller/tracking/TrackingTutorialHelper.h"

#include "controller/tracking/TutorialStates.h"
#include "model/Tutorial.h"
#include "platform/log/Log.h"

#include <array>

namespace Vorn::Controller::Tracking {

namespace {

using S = TutorialStates;

// Steps 1 to 30 of the tutorial; an attack and its completion come twice.
constexpr std::array<TutorialStates, 30> StepStates{
    S::UPGRADE_DIALOG_OPENED, S::UPGRADE_BUY_CONFIRMED, S::COLLECT_STARS_CONFIRMED, S::EARN_MORE_COINS_CONFIRMED,
    S::SPIN_1_COMPLETED, S::SPIN_2_COMPLETED, S::SPIN_3_COMPLETED, S::SPIN_4_COMPLETED, S::PLAYER_ATTACK_CONFIRMED,
    S::PLAYER_ATTACK_COMPLETED, S::SPIN_5_COMPLETED, S::SPIN_6_COMPLETED, S::SHIELD_RECEIVED, S::SPIN_7_COMPLETED,
    S::SPIN_8_COMPLETED, S::SPIN_9_COMPLETED, S::SPIN_10_COMPLETED, S::SPIN_11_COMPLETED, S::PLAYER_ATTACK_CONFIRMED,
    S::PLAYER_ATTACK_COMPLETED, S::SPIN_12_COMPLETED, S::SPIN_13_COMPLETED, S::SPIN_14_COMPLETED, S::RAID_CONFIRMED,
    S::RAID_TRAGET_CONFIRMED, S::RAID_COMPLETED, S::SPIN_15_COMPLETED, S::SPIN_16_COMPLETED, S::SPIN_17_COMPLETED,
    S::SPIN_18_COMPLETED,
};

}  // namespace

TrackingTutorialHelper::TrackingTutorialHelper(TutorialController&, Model::Tutorial& tutorial) : _tutorial(tutorial) {}

std::optional<std::string> TrackingTutorialHelper::CurrentStateName() const { return StateName(_tutorial.CurrentStep()); }

std::optional<std::string> TrackingTutorialHelper::StateName(int32_t step) {
    // Steps count from 1 while the array counts from 0, so 1 to 30 pass and 0 or 31 is refused
    // before indexing.
    if (step < 1 || step > static_cast<int32_t>(StepStates.size())) {
        Platform::Log::Error("No corresponding tutorial tracking state for tutorial step {0}!", step);
        return std::nullopt;
    }
    // The step number keeps repeated states apart: steps 9 and 19 give
    // "09_PLAYER_ATTACK_CONFIRMED" and "19_PLAYER_ATTACK_CONFIRMED".
    return fmt::format("{:02}_{}", step, Json::EnumName(StepStates[static_cast<size_t>(step - 1)]));
}

}  // namespace Vorn::Controller::Tracking
