#pragma once

#include "platform/IClock.h"
#include "platform/services/FrameQueue.h"
#include "platform/services/ads/IAdPlayer.h"
#include "platform/services/ads/IAdService.h"
#include "platform/services/ads/ShowResult.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// Our own ad service for a machine without one. After Initialize an ad of the placement
// "rewardedVideo" is ready in the next frame; Show starts it in the next frame and ends it in the
// one after, with the steered result (Finished unless told otherwise), then the next ad is ready
// again. Showing while no ad is ready, or before Initialize, answers with an error.
//
// Steering: SetNextResult, FailNextShow (an error instead of an ad), SetFill (false: no ad ever
// becomes ready). With a player (SetPlayer) the ad plays on the screen and ends as the person
// closes it, finished or skipped; the next ad loads only after that.
//
// Like a real ad network's fill, ads are limited per day: with SetDailyCap, once that many ads
// were shown in one UTC day of the given clock, none is ready until the next day begins.
class StandInAdService final : public IAdService {
public:
    static constexpr std::string_view Placement = "rewardedVideo";

    void SetDebugMode(bool debug) override { _debug = debug; }
    void AddListener(IAdsListener& listener) override { _listeners.push_back(&listener); }
    void RemoveListener(IAdsListener& listener) override { std::erase(_listeners, &listener); }
    void Initialize(const std::string& gameId) override;
    bool IsReady() const override { return _ready && !CapReached(); }
    void Show() override;

    // Delivers what was due before this frame.
    void Pump() { _due.Pump(); }

    void SetNextResult(ShowResult result) { _nextResult = result; }
    void FailNextShow(std::string message) { _nextError = std::move(message); }
    void SetFill(bool fill) { _fill = fill; }
    // The player must outlive the service's use of it, or be unset first; null: no screen. An ad
    // the old player still showed ends with it, unreported, and the next one loads.
    void SetPlayer(IAdPlayer* player);
    bool IsShowing() const { return _showing; }
    // At most `perDay` ads a day by `clock` (which must outlive the service); 0 lifts the cap.
    void SetDailyCap(int32_t perDay, const IClock& clock) {
        _dailyCap = perDay;
        _clock = &clock;
    }

    bool IsInitialized() const { return _initialized; }
    bool DebugMode() const { return _debug; }
    const std::string& GameId() const { return _gameId; }
    int ShownCount() const { return _shown; }

private:
    void Later(std::function<void()> action) { _due.Later(std::move(action)); }
    void Load();
    // The UTC day of the clock (days since 1970), and whether today's ads are used up.
    int64_t Today() const;
    bool CapReached() const;
    template <typename F>
    void Tell(F call) {
        for (auto* listener : _listeners) call(*listener);
    }

    std::vector<IAdsListener*> _listeners;
    IAdPlayer* _player = nullptr;
    FrameQueue _due;
    std::string _gameId;
    ShowResult _nextResult = ShowResult::Finished;
    std::optional<std::string> _nextError;
    bool _debug = true;
    bool _fill = true;
    bool _initialized = false;
    bool _ready = false;
    bool _showing = false;
    int _shown = 0;
    int32_t _dailyCap = 0;
    const IClock* _clock = nullptr;
    int64_t _capDay = 0;
    int32_t _shownOnCapDay = 0;
};

}  // namespace Vorn::Platform::Services
