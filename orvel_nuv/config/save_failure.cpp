#include "orvel_nuv/config/save_failure.h"

#include <cerrno>
#include <system_error>

namespace orvel_nuv::config {

namespace {

struct Reason {
  int code;
  std::string_view text_key;
};

constexpr Reason REASONS[] = {
    {ENOSPC, "settings.save_failed_no_space"}, {EDQUOT, "settings.save_failed_no_space"},
    {EACCES, "settings.save_failed_no_access"}, {EPERM, "settings.save_failed_no_access"},
    {EROFS, "settings.save_failed_no_access"},
};

// What the save's steps write after the file they name: the system's text of the error.
std::string_view system_reason(std::string_view error) {
  const std::size_t colon = error.rfind(": ");
  return colon == std::string_view::npos ? error : error.substr(colon + 2);
}

}  // namespace

SaveFailureText save_failure_text(std::string_view error) {
  if (error.starts_with("cannot protect the saved tokens")) return {"settings.save_failed_no_key", {}};
  const std::string_view reason = system_reason(error);
  for (const Reason& known : REASONS)
    if (reason == std::generic_category().message(known.code)) return {known.text_key, {}};
  return {"settings.save_failed", std::string(reason)};
}

}  // namespace orvel_nuv::config
