/*
 * Reads and changes go straight to the controllers and the shield model stored by Init, which must
 * run first; no amount is cached here, so each read asks again. The two format functions are
 * static and work without Init.
 */
#include "view/ResourceView.h"

#include "controller/ICoinController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "model/IShields.h"

namespace Vorn::View {

void ResourceView::Init(Controller::ICoinController& coins, Controller::SpinController& spins,
                        Controller::ShieldController& shieldController, const Model::IShields& shields) {
    _coins = &coins;
    _spins = &spins;
    _shieldController = &shieldController;
    _shields = &shields;
}

int64_t ResourceView::CoinAmount() const { return _coins->Amount(); }
int64_t ResourceView::CoinLastWinAmount() const { return _coins->LastChangeAmount(); }
int32_t ResourceView::EnergyAmount() const { return _spins->Amount(); }
void ResourceView::AddCoins(int64_t amount) { _coins->Gain(amount); }
void ResourceView::AddEnergy(int32_t amount) { _spins->Gain(amount); }
void ResourceView::SetQueuedShieldedAttack(bool isQueued) { _shieldController->SetQueuedShieldedAttack(isQueued); }
std::optional<bool> ResourceView::QueuedShieldedAttack() const { return _shields->QueuedShieldedAttack(); }
bool ResourceView::HasNextAttackQueuedShield() const { return !_shields->QueuedShieldedAttack().has_value(); }

std::string ResourceView::NumberFormat(int64_t num) {
    std::string digits = std::to_string(num);
    // Negative numbers leave here as well, so no minus sign reaches the grouping. 99 goes on, but
    // its two digits are all lead and get no comma.
    if (num <= 98) return digits;
    // Groups of three from the right; positive here, so every character is a digit.
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    // The first group takes the leftover digits: 1234567 has seven, so lead is 1 and the rest
    // follows as 234 and 567. With 123456 the remainder is 0, and a lead of 0 would put a comma in
    // front.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        grouped.push_back(',');
        grouped.append(digits, i, 3);
    }
    return grouped;
}

std::string ResourceView::CoinFormat(int64_t coins) {
    std::string text(1, '$');
    text += NumberFormat(coins);
    return text;
}

}  // namespace Vorn::View
