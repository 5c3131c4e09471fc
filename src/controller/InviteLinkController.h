#pragma once

#include "model/InviteLink.h"

#include <string>

namespace Vorn::Controller {

// The player's personal invite link, once it has been generated.
class InviteLinkController {
public:
    explicit InviteLinkController(Model::InviteLink& link) : _link(link) {}

    const std::optional<std::string>& Url() const { return _link.Url(); }
    void LinkGenerated(const std::string& url) { _link.SetUrl(url); }
    bool IsLinkGenerated() const { return _link.Url() && !_link.Url()->empty(); }

private:
    Model::InviteLink& _link;
};

}  // namespace Vorn::Controller
