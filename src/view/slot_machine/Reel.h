#pragma once

#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/routine/Routine.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "tables/SpinDirection.h"
#include "utility/RandomGenerator.h"
#include "view/slot_machine/StartedSpinningEvent.h"
#include "view/slot_machine/StoppedSpinningEvent.h"

#include <string>
#include <utility>
#include <vector>

namespace Vorn::Controller {
class IRandom;
}
namespace Vorn::Tables {
class ISymbolHelper;
}

namespace Vorn::View::SlotMachine {

class SymbolObject;

// One reel of the slot machine: a looping strip with every symbol of the set once, spaced
// _symbolHeight apart, that accelerates, cruises, brakes and comes to rest with its chosen symbol
// exactly on the payline (y = 0, the reel's centre line).
//
// Positions are the symbols' vertical positions in the reel rectangle's own frame (anchored at
// its centre, y upward). The strip is made once by SetStartSymbols; while spinning, the symbol
// that leaves at the far end is moved to the back of the strip, so no object is created or
// destroyed during a spin. The movement runs as a routine that moves once per fixed step.
class Reel final : public Platform::Engine::Component {
public:
    // Where a spin stands; the routine moves through these in order.
    enum class Phase { Idle, Waiting, Starting, Cruising, Braking };

    // Editor fields (set by the scene content after AddComponent; no defaults in code that mean
    // anything for the game). A change of the speeds or durations needs OnSpinDurationParamUpdate.
    Platform::Engine::GameObject* _rect = nullptr;  // parent of the strip; null: the reel's own object
    Platform::Engine::ObjectTemplate _symbolTemplate;  // builds one strip symbol (with a SymbolObject)
    float _maxRotation = 0.0f;                      // degrees of tilt at the reel's top or bottom edge
    float _symbolHeight = 100.0f;                   // spacing h of neighbouring symbols
    float _totalSpinDuration = 0.0f;                // least time before braking may begin
    SpinDirection _direction = SpinDirection::Down;
    float _startSpinDuration = 0.0f;                // from rest to cruise speed
    float _startDelay = 0.0f;                       // from the start request to the first movement
    float _startDelayDeviation = 0.0f;              // random spread of the start delay, both ways
    float _constSpinVelocity = 1000.0f;             // cruise speed
    float _stopSpinDuration = 0.0f;                 // nominal braking time
    float _minStopSpinVelocity = 100.0f;            // speed floor while braking

    StartedSpinningEvent StartedSpinning;
    StoppedSpinningEvent StoppedSpinning;

    void Init(const Tables::ISymbolHelper& symbolHelper, Controller::IRandom& random);

    // Rebuilds the strip: every sprite of the set once in random order, `paylineSprite` on the
    // payline. A sprite the set does not hold is logged and the set's first sprite is used.
    void SetStartSymbols(const std::string& paylineSprite);
    // The symbol to stop on next: the strip's symbol showing that sprite.
    void SetChosenSymbol(const std::string& sprite);
    // The strip's symbol showing a sprite of that name (the one nearest the payline), or null.
    SymbolObject* PickSymbol(const std::string& sprite) const;
    // Starts a spin; ignored while the reel spins.
    void StartSpin();
    // Recomputes the accelerations and the braking window from the tuning fields.
    void OnSpinDurationParamUpdate();

    SymbolObject* ChosenSymbol() const { return _chosenSymbol; }
    float Duration() const { return _totalSpinDuration; }
    SpinDirection Direction() const { return _direction; }
    bool IsSpinning() const { return _isSpinning; }
    bool CanSpin() const { return !_isSpinning; }

    // The strip in travel order: element 0 leads (furthest along the direction).
    const std::vector<SymbolObject*>& SymbolsOnReel() const { return _symbolsOnReel; }
    // The symbol nearest the payline (the one shown in the middle row), or null without a strip.
    SymbolObject* PaylineSymbol() const;
    static float PositionOf(const SymbolObject& symbol);

    // The state of the motion, for the presentation and for tests.
    Phase CurrentPhase() const { return _phase; }
    float DirectionY() const { return _vectorDirection.y; }
    float DespawnLine() const { return _swapDespawnMarginY; }
    float SpawnLine() const { return _swapSpawnMarginY; }
    std::pair<float, float> FrameMinMax() const { return _frameMinMax; }
    float StartAcceleration() const { return _startAcc; }
    float EndAcceleration() const { return _endAcc; }
    float BrakingWindow() const { return _endDst; }
    float CurrentVelocity() const { return _currentSpinVelocity; }
    float SpinTimer() const { return _curSpinTimer; }
    float DistanceToMiddle() const { return _curDstToMiddle; }
    bool HasToGoAround() const { return _hasToGoAround; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Platform::Engine::GameObject& RectObject() const;
    // The registry's sprite of that name; one that is missing keeps its name over the checker.
    Platform::Engine::SpritePtr SpriteFor(const std::string& name) const;
    Platform::Engine::Routine Spin();
    void MoveSymbols(float step);
    void SwapReelSymbol();
    void RotateSymbols();
    // The way of the chosen symbol (at y) to the payline along the direction; true when it is past
    // the payline and must go round the strip first.
    bool CalcDstToMiddle(float y, float& distance) const;
    void SnapToPayline();
    void SetIsSpinning(bool spinning);

    const Tables::ISymbolHelper* _possibleSymbols = nullptr;
    Controller::IRandom* _random = nullptr;
    // Stands in for the engine's generator of the start-delay spread; seeded from the game's shared
    // generator when the reel wakes, so a seeded run staggers its reels the same way every time.
    Utility::Random::RandomGenerator _delayRandom{0};

    std::vector<SymbolObject*> _symbolsOnReel;
    SymbolObject* _chosenSymbol = nullptr;
    Platform::Engine::Vector2 _vectorDirection{0.0f, -1.0f};
    std::pair<float, float> _frameMinMax{-1.0f, 1.0f};
    float _swapDespawnMarginY = 0.0f;
    float _swapSpawnMarginY = 0.0f;
    float _startAcc = 0.0f;
    float _endAcc = 0.0f;
    float _endDst = 0.0f;
    float _curDstToMiddle = 0.0f;
    float _curSpinTimer = 0.0f;
    bool _hasToGoAround = false;
    float _currentSpinVelocity = 0.0f;
    bool _isSpinning = false;
    Phase _phase = Phase::Idle;
    Platform::Engine::RoutineHandle _spin;
};

}  // namespace Vorn::View::SlotMachine
