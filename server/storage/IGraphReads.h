#pragma once

#include "server/storage/Records.h"

#include <optional>
#include <string>

namespace Vorn::Server::Storage {

// What every part of the service reads of the social graph stand-in: its users, their
// friendships and the access tokens it issued. Part of every storage view.
class IGraphReads {
public:
    virtual ~IGraphReads() = default;

    virtual std::optional<GraphUser> FindGraphUser(const std::string& id) = 0;
    virtual bool AreGraphFriends(const std::string& a, const std::string& b) = 0;
    virtual std::optional<GraphToken> FindGraphToken(const std::string& tokenHash) = 0;
};

}  // namespace Vorn::Server::Storage
