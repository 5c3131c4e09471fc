/*
 * Implements the friend look-ups and updates as linear walks over a vector of id and data pairs,
 * which keeps insertion order.
 */
#include "model/api/FriendMap.h"

#include <algorithm>

namespace Vorn::Model::Api {

void FriendMap::InsertOrReplace(const std::string& id, FriendData data) {
    // With ids A, B, C, storing B again leaves the order A, B, C. Adding a new id may reallocate
    // the vector and invalidate pointers from Find.
    if (auto* existing = Find(id))
        *existing = std::move(data);
    else
        _entries.emplace_back(id, std::move(data));
}

const FriendData* FriendMap::Find(const std::string& id) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == id; });
    return it == _entries.end() ? nullptr : &it->second;
}

FriendData* FriendMap::Find(const std::string& id) {
    return const_cast<FriendData*>(static_cast<const FriendMap&>(*this).Find(id));
}

std::vector<std::string> FriendMap::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(_entries.size());
    for (const auto& entry : _entries) ids.push_back(entry.first);
    return ids;
}

}  // namespace Vorn::Model::Api
