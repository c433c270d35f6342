/*
 * Turns a base URL and token into a WebSocket address, and cuts the token off for logs.
 */
#include "orvel_nuv/api/ws_address.h"

namespace orvel_nuv::api {

namespace {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string ws_address(std::string_view base_url, std::string_view token) {
  std::string address = replace_all(replace_all(std::string(base_url), "https://", "wss://"), "http://", "ws://");
  return address + "/ws?token=" + std::string(token);
}

// Without "?token=", `find` gives npos and the whole address is kept.
std::string_view ws_address_for_log(std::string_view address) { return address.substr(0, address.find("?token=")); }

}  // namespace orvel_nuv::api
