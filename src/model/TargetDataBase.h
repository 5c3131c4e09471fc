/*
 * Implements the target properties that live only in memory as plain fields with getters and
 * setters. The id and NPC accessors stay pure virtual, so the class is abstract and a derived
 * class decides where those two are kept. Setting one property leaves the others alone, so
 * switching to a new target means writing each of them, or values of the previous target remain.
 */
#pragma once

#include "model/FriendCharacters.h"
#include "model/ITargetData.h"

#include <utility>

namespace Vorn::Model {

// The in-memory properties every target shares; TargetData adds the stored id and NPC mark.
class TargetDataBase : public ITargetData {
public:
    const std::string& Name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    const Picture& ProfilePicture() const override { return _profilePicture; }
    void SetProfilePicture(Picture picture) override { _profilePicture = std::move(picture); }
    const std::string& AvatarName() const override { return _avatarName; }
    // Independent of ProfilePicture: a switch between a friend and a generated opponent has to
    // update both.
    void SetAvatarName(std::string avatarName) override { _avatarName = std::move(avatarName); }
    int64_t Coins() const override { return _coins; }
    void SetCoins(int64_t coins) override { _coins = coins; }
    int32_t Level() const override { return _level; }
    void SetLevel(int32_t level) override { _level = level; }
    int32_t Shields() const override { return _shields; }
    void SetShields(int32_t shields) override { _shields = shields; }
    const std::shared_ptr<FriendCharacters>& Characters() const override { return _characters; }
    // Takes a share of the object, not a copy of the states, so a change made through either
    // holder's pointer is seen by both.
    void SetCharacters(std::shared_ptr<FriendCharacters> characters) override { _characters = std::move(characters); }
    int32_t Stars() const override { return _stars; }
    void SetStars(int32_t stars) override { _stars = stars; }

private:
    std::string _name;
    Picture _profilePicture;
    std::string _avatarName;
    int64_t _coins = 0;
    int32_t _level = 0;
    int32_t _shields = 0;
    std::shared_ptr<FriendCharacters> _characters;
    int32_t _stars = 0;
};

}  // namespace Vorn::Model
