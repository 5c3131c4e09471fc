#pragma once

#include "platform/services/FrameQueue.h"
#include "platform/services/ads/IAdPlayer.h"
#include "platform/services/ads/IAdService.h"
#include "platform/services/ads/ShowResult.h"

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
class StandInAdService final : public IAdService {
public:
    static constexpr std::string_view Placement = "rewardedVideo";

    void SetDebugMode(bool debug) override { _debug = debug; }
    void AddListener(IAdsListener& listener) override { _listeners.push_back(&listener); }
    void RemoveListener(IAdsListener& listener) override { std::erase(_listeners, &listener); }
    void Initialize(const std::string& gameId) override;
    bool IsReady() const override { return _ready; }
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

    bool IsInitialized() const { return _initialized; }
    bool DebugMode() const { return _debug; }
    const std::string& GameId() const { return _gameId; }
    int ShownCount() const { return _shown; }

private:
    void Later(std::function<void()> action) { _due.Later(std::move(action)); }
    void Load();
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
};

}  // namespace Vorn::Platform::Services
