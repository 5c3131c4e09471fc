/*
 * Runs a rewarded ad through a small state machine driven by the frame queue. Loading makes an ad
 * ready, showing consumes it, and its end queues the next load. Listeners are told only from
 * queued actions, so no answer arrives inside the call that caused it.
 */
#include "platform/services/ads/StandInAdService.h"

#include "platform/services/ads/IAdsListener.h"

#include <utility>

namespace Vorn::Platform::Services {

void StandInAdService::Initialize(const std::string& gameId) {
    _gameId = gameId;
    _initialized = true;
    Load();
}

void StandInAdService::SetPlayer(IAdPlayer* player) {
    if (_player && _showing) {
        _showing = false;
        Load();
    }
    _player = player;
}

void StandInAdService::Load() {
    Later([this] {
        // Fill is tested at delivery, so a SetFill made before the pump still counts. An ad
        // already ready is not announced twice.
        if (!_fill || _ready) return;
        _ready = true;
        Tell([](IAdsListener& l) { l.OnAdsReady(std::string(Placement)); });
    });
}

int64_t StandInAdService::Today() const {
    constexpr int64_t MillisecondsPerDay = 86'400'000;
    const int64_t now = _clock ? _clock->NowMilliseconds() : 0;
    // Rounds down for negative times too: -1 ms gives day -1, where plain division would give 0.
    return now >= 0 ? now / MillisecondsPerDay : (now - MillisecondsPerDay + 1) / MillisecondsPerDay;
}

// A count left from an earlier day does not block; Show resets it with the first ad of the new
// day.
bool StandInAdService::CapReached() const {
    return _dailyCap > 0 && _clock && _capDay == Today() && _shownOnCapDay >= _dailyCap;
}

void StandInAdService::Show() {
    if (!_initialized || !_ready || _showing || CapReached()) {
        Later([this] { Tell([](IAdsListener& l) { l.OnAdsDidError("no ad is ready to show"); }); });
        return;
    }
    // The steered error is used up, while the ready ad and the daily count stay untouched.
    if (auto error = std::exchange(_nextError, std::nullopt)) {
        Later([this, message = *error] { Tell([&](IAdsListener& l) { l.OnAdsDidError(message); }); });
        return;
    }
    const ShowResult result = std::exchange(_nextResult, ShowResult::Finished);
    _ready = false;
    _showing = true;
    ++_shown;
    if (_clock) {
        const int64_t today = Today();
        if (today != _capDay) {
            _capDay = today;
            _shownOnCapDay = 0;
        }
        ++_shownOnCapDay;
    }
    Later([this, result] {
        Tell([](IAdsListener& l) { l.OnAdsDidStart(std::string(Placement)); });
        auto end = [this](ShowResult shown) {
            Later([this, shown] {
                _showing = false;
                Tell([&](IAdsListener& l) { l.OnAdsDidFinish(std::string(Placement), shown); });
                Load();
            });
        };
        // On the screen the person's close decides how it ended; a steered failure stays one.
        if (_player && result != ShowResult::Failed)
            _player->Play(end);
        else
            end(result);
    });
}

}  // namespace Vorn::Platform::Services
