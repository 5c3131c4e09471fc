#pragma once

namespace Vorn::Model {

// Whether the purchase store is ready; false until it says so. Not persisted.
class PurchaseStatus {
public:
    bool IsAvailable() const { return _isAvailable; }
    void SetIsAvailable(bool available) { _isAvailable = available; }

private:
    bool _isAvailable = false;
};

}  // namespace Vorn::Model
