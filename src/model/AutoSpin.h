#pragma once

namespace Vorn::Model {

// Whether the spin button spins by itself; kept for the run (not stored) so that auto-spin goes
// on after a visit to another scene.
class AutoSpin {
public:
    bool IsInAutoSpinMode() const { return _isInAutoSpinMode; }
    void SetIsInAutoSpinMode(bool autoSpin) { _isInAutoSpinMode = autoSpin; }

private:
    bool _isInAutoSpinMode = false;
};

}  // namespace Vorn::Model
