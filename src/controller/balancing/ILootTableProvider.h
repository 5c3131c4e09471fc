#pragma once

namespace Vorn::Tables {
struct Categories;
}

namespace Vorn::Controller::Balancing {

// The loot table the draws use now.
class ILootTableProvider {
public:
    virtual ~ILootTableProvider() = default;
    virtual const Tables::Categories& GetCurrent() const = 0;
};

}  // namespace Vorn::Controller::Balancing
