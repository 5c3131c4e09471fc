#pragma once

#include "model/CharacterState.h"
#include "platform/json/Record.h"

#include <vector>

namespace Vorn::Controller::Backend {

// The five characters of the public document, positions 0 to 4.
struct Characters {
    std::vector<Model::CharacterState> States;

    bool operator==(const Characters&) const = default;

    VORN_FIELDS(Characters, States)
};

}  // namespace Vorn::Controller::Backend
