#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IHostilePlayerInteractions;
class Revenge;
}

namespace Vorn::Controller {

class ITime;

// The only writer of the player's revenge tokens, and of the revenge records' state.
class RevengeController {
public:
    RevengeController(Platform::Signals::SignalHub& signalBus, Model::Revenge& revenge,
                      Model::IHostilePlayerInteractions& interactions, const ITime& time);

    int32_t Amount() const;
    // Writes the amount, then fires RevengeAmountChanged (also when unchanged).
    void SetRevenge(int32_t amount);
    // Saturates at the largest 32-bit amount with a warning.
    void Gain(int32_t amount);
    // No lower bound: revenge may go below 0.
    void Loose(int32_t amount);

    // Takes revenge on an attacker: closes its revenge record (stamped with the current time) and
    // costs one token. Refused with a warning without tokens, or for a friend that has no record.
    void DidRevenge(const std::string& friendID);

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::Revenge& _revenge;
    Model::IHostilePlayerInteractions& _interactions;
    const ITime& _time;
};

}  // namespace Vorn::Controller
