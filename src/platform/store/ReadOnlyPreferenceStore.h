#pragma once

#include "platform/store/IPreferenceStore.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {

// A view of another store for inspection: reads come from it, writes stay in memory (and are read
// back from there), so building the game's models over it leaves the store exactly as it was,
// whatever the models mend or reset on the way.
class ReadOnlyPreferenceStore final : public IPreferenceStore {
public:
    // inner must outlive this view.
    explicit ReadOnlyPreferenceStore(const IPreferenceStore& inner) : _inner(inner) {}

    bool Has(std::string_view key) const override { return _written.Has(key) || _inner.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override {
        if (_written.Has(key)) return _written.Get(key);
        return _inner.Get(key);
    }
    bool Set(std::string_view key, std::string_view value) override { return _written.Set(key, value); }
    // The inner store's entries: what is stored, not what was written to the view.
    std::vector<std::pair<std::string, std::string>> Dump() const override { return _inner.Dump(); }

private:
    const IPreferenceStore& _inner;
    MemoryPreferenceStore _written;
};

}  // namespace Vorn::Platform
