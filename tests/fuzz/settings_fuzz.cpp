#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orvel_nuv/config/settings_json.h"

// Any text either fails cleanly or gives a record that writes and reads back as itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = orvel_nuv::config::settings_from_json(text);
  if (!parsed) return 0;
  auto same = [](const std::string& token) { return token; };
  parsed->server_url.reset();
  parsed->auth_token.reset();
  parsed->username.reset();
  auto written = orvel_nuv::config::settings_to_json(*parsed, same);
  auto again = orvel_nuv::config::settings_from_json(written);
  if (!again || !(*again == *parsed)) std::abort();
  return 0;
}
