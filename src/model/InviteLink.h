#pragma once

#include "vocabulary/CachedValue.h"

#include <optional>
#include <string>

namespace Vorn::Model {

// The player's personal invite link, generated once per installation, under "invite".
class InviteLink {
public:
    InviteLink() : _url("invite", std::nullopt) {}

    const std::optional<std::string>& Url() const { return _url.Value(); }
    void SetUrl(std::optional<std::string> url) { _url.SetValue(std::move(url)); }

private:
    Controller::CachedValue<std::optional<std::string>> _url;
};

}  // namespace Vorn::Model
