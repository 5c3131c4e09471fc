#pragma once

namespace Vorn::Model {

// Whether this run leads a player whose tutorial is not complete through its script. The game
// does; the automation tool only when asked, so that scripts on new players meet no queued
// combinations and no held input unless they play the tutorial. Fixed for the run.
class TutorialMode {
public:
    explicit TutorialMode(bool guided = false) : _guided(guided) {}

    bool Guided() const { return _guided; }

private:
    bool _guided;
};

}  // namespace Vorn::Model
