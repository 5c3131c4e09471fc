/*
 * Moves a strip of symbols once per fixed step and brings a chosen one to rest at y = 0. Awake
 * fixes the direction and the accelerations, SetStartSymbols builds the strip and its two swap
 * lines, SetChosenSymbol picks the target and StartSpin launches the Spin routine, so the calls
 * belong in that order. Spin sets the speed, MoveSymbols and RotateSymbols apply it, and
 * CalcDstToMiddle tells when to brake and when to stop. Moving, swapping and snapping rely on
 * _symbolsOnReel keeping the leading symbol first.
 */
#include "view/slot_machine/Reel.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Scene.h"
#include "platform/log/Log.h"
#include "tables/ISymbolHelper.h"
#include "utility/MathUtility.h"
#include "utility/RandomUtil.h"
#include "view/slot_machine/SymbolObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Vorn::View::SlotMachine {

using Platform::Engine::GameObject;
using Platform::Engine::Routine;

namespace {

// Stands for an infinite acceleration where a duration is 0: the speed changes in one step.
constexpr float InstantAcceleration = 2147483648.0f;  // 2^31

float Acceleration(float fromVelocity, float toVelocity, float duration) {
    // Guards the division below. Callers clamp the resulting speed, so the huge value simply lands
    // on the target within one step.
    if (duration == 0.0f) return toVelocity >= fromVelocity ? InstantAcceleration : -InstantAcceleration;
    return (toVelocity - fromVelocity) / duration;
}

}  // namespace

void Reel::Init(const Tables::ISymbolHelper& symbolHelper, Controller::IRandom& random) {
    _possibleSymbols = &symbolHelper;
    _random = &random;
}

GameObject& Reel::RectObject() const { return _rect ? *_rect : GetGameObject(); }

float Reel::PositionOf(const SymbolObject& symbol) { return symbol.Transform().AnchoredPosition().y; }

// Must run before SetStartSymbols: it empties the strip list, and the layout uses the direction
// vector set here.
void Reel::Awake() {
    _symbolsOnReel.clear();
    _vectorDirection = _direction == SpinDirection::Up ? Platform::Engine::Vector2{0.0f, 1.0f}
                                                       : Platform::Engine::Vector2{0.0f, -1.0f};
    const float top = RectObject().Transform().LocalRect().YMax();
    _frameMinMax = {-top, top};
    OnSpinDurationParamUpdate();
    _delayRandom.Seed(static_cast<uint64_t>(
        Utility::Random::RandomUtil::Range(0, std::numeric_limits<int32_t>::max())));

    const float fixedStep = Services().time.FixedDeltaTime();
    // MoveSymbols swaps at most one symbol per step, so with longer steps the strip would outrun
    // the swaps. A speed of 1000 with a 0.02 s step moves 20 units, well below a height of 100.
    if (_constSpinVelocity * fixedStep >= _symbolHeight)
        Platform::Log::Warning("Reel {0}: at cruise speed a fixed step moves further than one symbol",
                               GetGameObject().Name());
}

// For example, braking from 1000 to 100 in 0.5 s gives _endAcc = -1800 and a window of 0.5 * 1800
// * 0.25 = 225 units.
void Reel::OnSpinDurationParamUpdate() {
    _startAcc = Acceleration(0.0f, _constSpinVelocity, _startSpinDuration);
    _endAcc = Acceleration(_constSpinVelocity, _minStopSpinVelocity, _stopSpinDuration);
    // With a zero stop duration the acceleration is only a marker: the window is 0 then.
    _endDst = _stopSpinDuration == 0.0f ? 0.0f : std::fabs(0.5f * _endAcc * _stopSpinDuration * _stopSpinDuration);
}

// Call this only while the reel rests, because a running Spin dereferences _chosenSymbol, which is
// cleared here. If the set is empty the strip stays empty too, and StartSpin then refuses to run.
void Reel::SetStartSymbols(const std::string& paylineSprite) {
    for (SymbolObject* symbol : _symbolsOnReel) symbol->GetGameObject().Destroy();
    _symbolsOnReel.clear();
    _chosenSymbol = nullptr;

    if (!_possibleSymbols || _possibleSymbols->GetSprites().empty()) {
        Platform::Log::Error("Reel {0}: there is no symbol set to lay out", GetGameObject().Name());
        return;
    }
    const std::vector<std::string>& sprites = _possibleSymbols->GetSprites();
    std::string onPayline = paylineSprite;
    if (std::find(sprites.begin(), sprites.end(), onPayline) == sprites.end()) {
        Platform::Log::Warning("Reel {0}: the symbol set has no sprite {1}; {2} is shown instead",
                               GetGameObject().Name(), paylineSprite, sprites.front());
        onPayline = sprites.front();
    }

    const int32_t n = static_cast<int32_t>(sprites.size());
    // The payline index. Five symbols give 2, with two on either side; six give 3, with the extra
    // one on the leading side.
    const int32_t m = n / 2;
    const float h = _symbolHeight;
    const float d = _vectorDirection.y;
    std::vector<std::string> pool = sprites;
    // The lookup cannot fail, as onPayline was replaced above if the set lacked it. The pool now
    // holds n - 1 names for the n - 1 other places, so it never runs dry in the loop.
    pool.erase(std::find(pool.begin(), pool.end(), onPayline));

    GameObject& rect = RectObject();
    Platform::Engine::Scene& scene = rect.GetScene();
    _symbolsOnReel.reserve(sprites.size());
    for (int32_t i = 0; i < n; ++i) {
        std::string sprite = onPayline;
        if (i != m) {
            sprite = *Utility::Random::RandomUtil::ChooseRandomItem(pool);
            pool.erase(std::find(pool.begin(), pool.end(), sprite));
        }
        GameObject& object = _symbolTemplate ? scene.Instantiate(_symbolTemplate, &rect)
                                             : scene.CreateObject("Symbol", &rect);
        auto* symbol = object.GetComponent<SymbolObject>();
        if (!symbol) symbol = &object.AddComponent<SymbolObject>();
        auto& layout = object.Transform();
        layout.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // With five symbols, h = 100 and a downward reel, index 0 lies at -200, index 2 at 0 and
        // index 4 at 200.
        layout.SetAnchoredPosition({0.0f, h * static_cast<float>(m - i) * d});
        symbol->Assign(i, SpriteFor(sprite));
        _symbolsOnReel.push_back(symbol);
    }
    RotateSymbols();
    const int32_t lastIndex = n - 1;
    // Both lines follow from the layout above, so they hold only for this symbol count, height and
    // direction. Five symbols of height 100 moving down give -200 for despawning and 200 for
    // spawning.
    _swapDespawnMarginY = d * h * static_cast<float>(lastIndex - m);
    _swapSpawnMarginY = -(h * static_cast<float>(m) * d);
}

Platform::Engine::SpritePtr Reel::SpriteFor(const std::string& name) const {
    const auto& sprites = Services().sprites;
    if (auto sprite = sprites.Find(name)) return sprite;
    // Shown as the checker, but under its own name: symbols are told apart by their sprites' names.
    Platform::Log::Warning("Sprite not found: {0}", name);
    return std::make_shared<const Platform::Engine::Sprite>(name, sprites.Placeholder()->SharedTexture());
}

SymbolObject* Reel::PickSymbol(const std::string& sprite) const {
    // The strip holds each sprite once; of several (a damaged set) the one nearest the centre.
    SymbolObject* best = nullptr;
    float bestDistance = 0.0f;
    for (SymbolObject* symbol : _symbolsOnReel) {
        const auto& shown = symbol->Sprite();
        if (!shown || shown->Name() != sprite) continue;
        const float distance = std::fabs(PositionOf(*symbol));
        // The strict comparison keeps the symbol nearer the front of the strip when two are
        // equally far away.
        if (!best || distance < bestDistance) {
            best = symbol;
            bestDistance = distance;
        }
    }
    return best;
}

void Reel::SetChosenSymbol(const std::string& sprite) {
    // A failed lookup leaves null here, which StartSpin replaces with the symbol then on the
    // payline.
    _chosenSymbol = PickSymbol(sprite);
    if (!_chosenSymbol)
        Platform::Log::Warning("Reel {0}: no symbol {1} on the strip to stop on", GetGameObject().Name(), sprite);
}

SymbolObject* Reel::PaylineSymbol() const {
    SymbolObject* best = nullptr;
    for (SymbolObject* symbol : _symbolsOnReel)
        if (!best || std::fabs(PositionOf(*symbol)) < std::fabs(PositionOf(*best))) best = symbol;
    return best;
}

void Reel::StartSpin() {
    if (_isSpinning) return;
    if (_symbolsOnReel.empty()) {
        Platform::Log::Warning("Reel {0}: cannot spin without a strip", GetGameObject().Name());
        return;
    }
    if (!_chosenSymbol) {
        // Comes round once and rests on what it shows now rather than never stopping.
        _chosenSymbol = PaylineSymbol();
    }
    // The handle is kept so that OnDisable can end the routine in mid-spin.
    _spin = StartRoutine(Spin());
}

void Reel::SetIsSpinning(bool spinning) {
    // The flag changes before the event is raised because SlotMachine's handler asks every reel,
    // this one included, whether it still spins. The other way round, the last reel to stop would
    // still count as spinning.
    _isSpinning = spinning;
    if (spinning) StartedSpinning.Invoke(*this);
    else StoppedSpinning.Invoke(*this);
}

void Reel::MoveSymbols(float step) {
    const float dy = _vectorDirection.y * _currentSpinVelocity * step;
    for (SymbolObject* symbol : _symbolsOnReel) {
        auto& layout = symbol->Transform();
        Platform::Engine::Vector2 p = layout.AnchoredPosition();
        layout.SetAnchoredPosition({p.x, p.y + dy});
    }
    // Only the front symbol can be the next to leave, so it alone is tested. Comparing magnitudes
    // serves both directions.
    if (std::fabs(PositionOf(*_symbolsOnReel.front())) >= std::fabs(_swapDespawnMarginY)) SwapReelSymbol();
}

void Reel::SwapReelSymbol() {
    SymbolObject* leading = _symbolsOnReel.front();
    const float trailingY = PositionOf(*_symbolsOnReel.back());
    auto& layout = leading->Transform();
    // Placed relative to the trailing symbol rather than on the fixed spawn line, so an overshoot
    // does not alter the spacing. Moving down with the last symbol at 190, the leader goes to 290.
    layout.SetAnchoredPosition({layout.AnchoredPosition().x, trailingY - _vectorDirection.y * _symbolHeight});
    std::rotate(_symbolsOnReel.begin(), _symbolsOnReel.begin() + 1, _symbolsOnReel.end());
}

// The tilt depends on the position alone, so this has to follow each move.
void Reel::RotateSymbols() {
    for (SymbolObject* symbol : _symbolsOnReel) {
        const float t = Utility::Math::MathUtility::Normalize(PositionOf(*symbol), _frameMinMax, {-1.0f, 1.0f});
        symbol->Transform().SetLocalRotation({t * _maxRotation, 0.0f, 0.0f});
    }
}

bool Reel::CalcDstToMiddle(float y, float& distance) const {
    // Positive while the symbol still has to travel to the payline. On a downward reel y = 150
    // gives 150, while y = -20 gives -20 and counts as past; exactly 0 counts as arrived, not
    // past.
    const float ahead = (0.0f - y) * _vectorDirection.y;
    if (ahead >= 0.0f) {
        distance = ahead;
        return false;
    }
    distance = std::fabs(_swapDespawnMarginY - y) + std::fabs(_swapSpawnMarginY);
    return true;
}

void Reel::SnapToPayline() {
    const auto chosen = std::find(_symbolsOnReel.begin(), _symbolsOnReel.end(), _chosenSymbol);
    // Without a chosen symbol on the strip the symbols stay where they are.
    if (chosen == _symbolsOnReel.end()) return;
    // Lays the strip out again at exact spacing around the chosen symbol (the strip's order is its
    // spacing), so that rounding cannot pile up over many spins.
    const float chosenIndex = static_cast<float>(chosen - _symbolsOnReel.begin());
    for (size_t j = 0; j < _symbolsOnReel.size(); ++j) {
        auto& layout = _symbolsOnReel[j]->Transform();
        // With the chosen symbol at index 1, h = 100 and a downward reel, index 0 goes to -100,
        // index 1 to 0 and index 4 to 300.
        const float y = _vectorDirection.y * _symbolHeight * (chosenIndex - static_cast<float>(j));
        layout.SetAnchoredPosition({layout.AnchoredPosition().x, y});
    }
    RotateSymbols();
    if (std::fabs(PositionOf(*_symbolsOnReel.front())) >= std::fabs(_swapDespawnMarginY)) SwapReelSymbol();
}

Routine Reel::Spin() {
    using Platform::Engine::WaitForFixedStep;
    // Set before the delay, so a reel that is still waiting already counts as spinning and ignores
    // another StartSpin.
    SetIsSpinning(true);
    _phase = Phase::Waiting;
    // Scales a random draw to the deviation: 0.75 with a deviation of 0.2 adds 0.1 s. Without a
    // deviation no number is drawn.
    const double spread = _startDelayDeviation > 0.0f
                              ? (_delayRandom.NextDouble() * 2.0 - 1.0) * static_cast<double>(_startDelayDeviation)
                              : 0.0;
    co_await Platform::Engine::WaitForSeconds{static_cast<double>(_startDelay) + spread};

    const float dt = Services().time.FixedDeltaTime();
    _currentSpinVelocity = 0.0f;
    // Timing starts after the delay, so _totalSpinDuration covers acceleration and cruising but
    // not the wait.
    _curSpinTimer = 0.0f;

    _phase = Phase::Starting;
    while (_currentSpinVelocity < _constSpinVelocity) {
        _currentSpinVelocity = std::clamp(_currentSpinVelocity + _startAcc * dt, 0.0f, _constSpinVelocity);
        MoveSymbols(dt);
        RotateSymbols();
        co_await WaitForFixedStep{};
        _curSpinTimer += dt;
    }

    // The window is at least one cruise step wide: a narrower one (a stop duration near 0) could
    // be jumped over on every turn of the strip, and the reel would never brake.
    const float window = std::max(_endDst, _constSpinVelocity * dt);
    _phase = Phase::Cruising;
    // Zero lets a spin whose acceleration has already used up _totalSpinDuration skip cruising;
    // braking measures the distance afresh.
    _curDstToMiddle = 0.0f;
    while (_curSpinTimer < _totalSpinDuration || _curDstToMiddle > window) {
        MoveSymbols(dt);
        RotateSymbols();
        co_await WaitForFixedStep{};
        _curSpinTimer += dt;
        _hasToGoAround = CalcDstToMiddle(PositionOf(*_chosenSymbol), _curDstToMiddle);
    }

    _phase = Phase::Braking;
    // Remembers whether braking began with the symbol past the payline. Until it has come round,
    // "past" means keep going; once the flag is cleared, it means an overshoot.
    bool goAroundOnce = CalcDstToMiddle(PositionOf(*_chosenSymbol), _curDstToMiddle);
    _hasToGoAround = goAroundOnce;
    // Slowing from 1000 to 100 over 225 units, for instance, needs (10000 - 1000000) / 450 =
    // -2200.
    const float floor = _minStopSpinVelocity;
    const float cruise = _constSpinVelocity;
    // The constant deceleration that brings cruise speed down to the floor over that distance; on
    // the payline already, the speed drops to the floor at once.
    _endAcc = _curDstToMiddle > 0.0f ? (floor * floor - cruise * cruise) / (2.0f * _curDstToMiddle)
                                     : -InstantAcceleration;
    for (;;) {
        // The lower bound keeps the strip moving at the floor speed if the deceleration is used up
        // before the symbol arrives.
        _currentSpinVelocity = std::clamp(_currentSpinVelocity + _endAcc * dt, floor, cruise);
        MoveSymbols(dt);
        RotateSymbols();
        co_await WaitForFixedStep{};
        _hasToGoAround = CalcDstToMiddle(PositionOf(*_chosenSymbol), _curDstToMiddle);
        if (_hasToGoAround) {
            if (goAroundOnce) continue;  // still coming round from behind
            break;                       // just overshot the payline: snapped back below
        }
        goAroundOnce = false;
        // Ends once the rest of the way fits into one step, such as 2 units at speed 100 and 0.02
        // s; SnapToPayline closes that gap.
        if (_curDstToMiddle > _currentSpinVelocity * dt) continue;
        break;
    }

    // The strip, speed and phase are settled before SetIsSpinning, whose listeners run inside that
    // call.
    SnapToPayline();
    _currentSpinVelocity = 0.0f;
    _phase = Phase::Idle;
    SetIsSpinning(false);
}

void Reel::OnDisable() {
    // Switching the reel off ends its routine; it comes to rest on its chosen symbol at once,
    // without reporting a stop, so that it can never be left spinning for good.
    if (!_isSpinning) return;
    // Stopped first, so the routine cannot move the strip again after the snap.
    _spin.Stop();
    SnapToPayline();
    _currentSpinVelocity = 0.0f;
    _phase = Phase::Idle;
    _isSpinning = false;
}

}  // namespace Vorn::View::SlotMachine
