#pragma once

#include "vocabulary/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorn::Model {

class FriendCharacters;

// The picture of one target: a friend (with a Facebook id) or a generated opponent (no id).
// An empty Id stands for none.
class ITargetData {
public:
    virtual ~ITargetData() = default;

    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual bool IsNPC() const = 0;
    virtual void SetIsNPC(bool isNpc) = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual const Picture& ProfilePicture() const = 0;
    virtual void SetProfilePicture(Picture picture) = 0;
    // The name of a generated opponent's avatar texture, for views that look pictures up by name;
    // empty for a friend, whose picture is ProfilePicture.
    virtual const std::string& AvatarName() const = 0;
    virtual void SetAvatarName(std::string avatarName) = 0;
    virtual int64_t Coins() const = 0;
    virtual void SetCoins(int64_t coins) = 0;
    virtual int32_t Level() const = 0;
    virtual void SetLevel(int32_t level) = 0;
    virtual int32_t Shields() const = 0;
    virtual void SetShields(int32_t shields) = 0;
    // The five character states of the target's territory, shared with whoever set them; null
    // until a target was set.
    virtual const std::shared_ptr<FriendCharacters>& Characters() const = 0;
    virtual void SetCharacters(std::shared_ptr<FriendCharacters> characters) = 0;
    virtual int32_t Stars() const = 0;
    virtual void SetStars(int32_t stars) = 0;
};

}  // namespace Vorn::Model
