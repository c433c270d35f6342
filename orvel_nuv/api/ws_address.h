#pragma once

#include <string>
#include <string_view>

namespace orvel_nuv::api {

// The server's WebSocket address: "https://" becomes "wss://" and "http://" becomes "ws://"
// wherever they occur, then "/ws?token=" and the token. Nothing else is changed.
std::string ws_address(std::string_view base_url, std::string_view token);

// The address cut before "?token=", for logs.
std::string_view ws_address_for_log(std::string_view address);

}  // namespace orvel_nuv::api
