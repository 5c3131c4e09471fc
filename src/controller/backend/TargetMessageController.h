#pragma once

namespace Vorn::Controller::Backend {

// Applies a friend's pending inbox (attacks the friend has not received yet) to the friend's
// target. Empty until the backend client exists: the inbox records come with it.
class TargetMessageController {};

}  // namespace Vorn::Controller::Backend
