#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class Revenge;
}

namespace Vorn::Controller {

class ITime;

// The only writer of the player's revenge tokens.
class RevengeController {
public:
    RevengeController(Platform::Signals::SignalHub& signalBus, Model::Revenge& revenge, const ITime& time);

    int32_t Amount() const;
    // Writes the amount, then fires RevengeAmountChanged (also when unchanged).
    void SetRevenge(int32_t amount);
    // Saturates at the largest 32-bit amount with a warning.
    void Gain(int32_t amount);
    // No lower bound: revenge may go below 0.
    void Loose(int32_t amount);

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::Revenge& _revenge;
    const ITime& _time;
};

}  // namespace Vorn::Controller
