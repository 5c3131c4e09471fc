/*
 * Plays the life of a rewarded ad as a chain of queued steps: ready, started, finished, ready
 * again. Each step queues the next while the queue is being pumped, so they fall in separate
 * frames.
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

void StandInAdService::Load() {
    Later([this] {
        // Fill is read on delivery, not when queued. A second Initialize finds _ready set and
        // announces nothing twice.
        if (!_fill || _ready) return;
        _ready = true;
        Tell([](IAdsListener& l) { l.OnAdsReady(std::string(Placement)); });
    });
}

void StandInAdService::Show() {
    if (!_initialized || !_ready || _showing) {
        Later([this] { Tell([](IAdsListener& l) { l.OnAdsDidError("no ad is ready to show"); }); });
        return;
    }
    // The error is used up by this call, and _ready stays set, so the next Show can succeed.
    if (auto error = std::exchange(_nextError, std::nullopt)) {
        Later([this, message = *error] { Tell([&](IAdsListener& l) { l.OnAdsDidError(message); }); });
        return;
    }
    const ShowResult result = std::exchange(_nextResult, ShowResult::Finished);
    _ready = false;
    _showing = true;
    ++_shown;
    Later([this, result] {
        Tell([](IAdsListener& l) { l.OnAdsDidStart(std::string(Placement)); });
        Later([this, result] {
            _showing = false;
            Tell([&](IAdsListener& l) { l.OnAdsDidFinish(std::string(Placement), result); });
            Load();
        });
    });
}

}  // namespace Vorn::Platform::Services
