/*
 * Plain record that carries a funnel state together with the account, device and session it was
 * reached in.
 */
#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Tracking::Events {

// One step of the client funnel.
struct ClientFunnel {
    int64_t client_timestamp = 0;  // Unix seconds
    std::string account_hash;
    int32_t platform_id = 0;
    int32_t device_id = 0;
    std::string gamestate_name;
    int32_t gamestate_count_session = 0;
    // Milliseconds by its name, whereas client_timestamp counts seconds, so the two can't be added
    // or compared without converting.
    int64_t session_length_ms = 0;
    std::string client_version;
    std::string session_type_name;
    int32_t session_count = 0;

    bool operator==(const ClientFunnel&) const = default;

    VORN_FIELDS(ClientFunnel, client_timestamp, account_hash, platform_id, device_id, gamestate_name,
                gamestate_count_session, session_length_ms, client_version, session_type_name, session_count)
};

}  // namespace Vorn::Controller::Tracking::Events
