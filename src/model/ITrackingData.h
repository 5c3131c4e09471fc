/*
 * Gives read and write access to session counts, bundle versions, first-session flags and an
 * account hash. Each value has its own setter and nothing here ties them together, so a caller
 * changing related values writes each one.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Model {

// The tracking identity of this installation and its history of starts.
class ITrackingData {
public:
    virtual ~ITrackingData() = default;
    virtual int32_t TotalSessionsCounts() const = 0;
    virtual void SetTotalSessionsCounts(int32_t count) = 0;
    virtual int32_t NewBundleVersion() const = 0;
    virtual void SetNewBundleVersion(int32_t version) = 0;
    virtual bool WasFromFirstSession() const = 0;
    virtual void SetWasFromFirstSession(bool first) = 0;
    // Returned by reference, so an implementation must keep the string alive after the call.
    virtual const std::string& AccountHash() const = 0;
    virtual void SetAccountHash(std::string hash) = 0;
    virtual int32_t OldBundleVersion() const = 0;
    virtual void SetOldBundleVersion(int32_t version) = 0;
    virtual bool IsFirstSessionNow() const = 0;
    virtual void SetIsFirstSessionNow(bool first) = 0;
};

}  // namespace Vorn::Model
