/*
 * Holds a player's session count, bundle versions, first-session flags and account hash behind
 * ITrackingData. Four of the values go through CachedValue members, each tied to its own store key
 * in the constructor; the other two are plain fields that last only as long as the object. Nothing
 * here compares or derives values, so callers must set each one themselves.
 */
#pragma once

#include "model/ITrackingData.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// Persisted under "PlayerStats.*"; the old version and the first-session flag of this run are not.
class TrackingData final : public ITrackingData {
public:
    // The keys name stored data, so their exact spelling matters, including the small f in
    // "wasfromFirstSession"; a changed key would no longer find what earlier runs saved.
    TrackingData()
        : _totalSessionsCounts("PlayerStats.totalSessionCounts", 1),
          _newBundleVersion("PlayerStats.bundleVersion", 1),
          _wasFromFirstSession("PlayerStats.wasfromFirstSession", true),
          _accountHash("PlayerStats.accountHash", std::string()) {}

    int32_t TotalSessionsCounts() const override { return _totalSessionsCounts.Value(); }
    void SetTotalSessionsCounts(int32_t count) override { _totalSessionsCounts.SetValue(count); }
    int32_t NewBundleVersion() const override { return _newBundleVersion.Value(); }
    void SetNewBundleVersion(int32_t version) override { _newBundleVersion.SetValue(version); }
    bool WasFromFirstSession() const override { return _wasFromFirstSession.Value(); }
    void SetWasFromFirstSession(bool first) override { _wasFromFirstSession.SetValue(first); }
    const std::string& AccountHash() const override { return _accountHash.Value(); }
    void SetAccountHash(std::string hash) override { _accountHash.SetValue(std::move(hash)); }
    int32_t OldBundleVersion() const override { return _oldBundleVersion; }
    void SetOldBundleVersion(int32_t version) override { _oldBundleVersion = version; }
    bool IsFirstSessionNow() const override { return _isFirstSessionNow; }
    void SetIsFirstSessionNow(bool first) override { _isFirstSessionNow = first; }

private:
    Controller::CachedValue<int32_t> _totalSessionsCounts;
    Controller::CachedValue<int32_t> _newBundleVersion;
    Controller::CachedValue<bool> _wasFromFirstSession;
    Controller::CachedValue<std::string> _accountHash;
    // Stays 0 until SetOldBundleVersion is called in this run.
    int32_t _oldBundleVersion = 0;
    bool _isFirstSessionNow = false;
};

}  // namespace Vorn::Model
