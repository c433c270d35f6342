// Notice details and log texts over arbitrary bytes: masking leaves no value after "Bearer" or
// a "token" key (masking again changes nothing), a planted secret never shows, and a detail is
// its first line cut on a character boundary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/context/notice.h"
#include "qelt2/core/utf8.h"
#include "tests/fuzz/record_checks.h"

namespace {

using namespace orvel_nuv::context;
using fuzz::require;

void check_masked(std::string_view text) {
  const std::string masked = mask_secrets(text);
  require(mask_secrets(masked) == masked);
}

// A secret of a form a token takes, after a marker in the middle of the text; the marker
// starts a word of its own.
void check_planted(std::string_view text) {
  const std::string secret = "Zq9SECRETx7Yw";
  for (const char* marker : {"Bearer ", "\"token\": \"", "access_token=", "\"token\": \"Bearer "}) {
    const std::string half(text.substr(0, text.size() / 2));
    const std::string planted = half + " ; " + marker + secret + " " + std::string(text.substr(half.size()));
    require(mask_secrets(planted).find(secret) == std::string::npos);
    require(notice_detail(planted).find(secret) == std::string::npos);
  }
}

void check_detail(std::string_view text) {
  const std::string detail = notice_detail(text);
  require(detail.find_first_of("\r\n") == std::string::npos);
  require(mask_secrets(detail) == detail);
  if (qelt2::utf8::is_valid(text)) require(qelt2::utf8::is_valid(detail));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  check_masked(text);
  check_planted(text);
  check_detail(text);
  return 0;
}
