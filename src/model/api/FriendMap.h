#pragma once

#include "model/api/FriendData.h"

#include <string>
#include <utility>
#include <vector>

namespace Vorn::Model::Api {

// Friends by Facebook id, kept in the order they were first inserted: the target controller
// cycles through friends in exactly this order. Friend lists are small (tens), so a look-up walks
// the list.
class FriendMap {
public:
    using Entry = std::pair<std::string, FriendData>;

    // Inserts a new friend at the end, or replaces an existing one in place (keeping its position).
    void InsertOrReplace(const std::string& id, FriendData data);

    const FriendData* Find(const std::string& id) const;
    FriendData* Find(const std::string& id);
    bool Contains(const std::string& id) const { return Find(id) != nullptr; }

    // The ids in insertion order.
    std::vector<std::string> Ids() const;

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Vorn::Model::Api
