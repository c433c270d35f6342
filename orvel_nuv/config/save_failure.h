#pragma once

#include <string>
#include <string_view>

namespace orvel_nuv::config {

// What the user is told of a failed save: a translation key for the reasons a user can act on
// (a full disk, a folder they may not write, an unavailable key), and for any other the
// generic key with the system's reason, which names no file.
struct SaveFailureText {
  std::string_view text_key;
  std::string detail;
};
SaveFailureText save_failure_text(std::string_view error);

}  // namespace orvel_nuv::config
