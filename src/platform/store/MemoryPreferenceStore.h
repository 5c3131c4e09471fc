#pragma once

#include "platform/store/IPreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {

// A preference store that lives only in memory, for tests and tools. Ordered like the database
// store, so that dumps compare equal.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    bool Has(std::string_view key) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    std::vector<std::pair<std::string, std::string>> Dump() const override;

    // While set, every write fails as a full disk would: logged, nothing changed.
    void SetFailWrites(bool fail) { _failWrites = fail; }

private:
    std::map<std::string, std::string, std::less<>> _values;
    bool _failWrites = false;
};

}  // namespace Vorn::Platform
