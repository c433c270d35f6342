#include "orvel_nuv/config/save_failure.h"

#include <gtest/gtest.h>

namespace orvel_nuv::config {
namespace {

TEST(SaveFailureText, NamesTheReasonsAUserCanActOnAndNeverAPath) {
  const struct {
    std::string error;
    std::string_view key;
    std::string detail;
  } table[] = {
      {"cannot write /home/u/.config/orvel-nuv/.config.json.tmp-0a1b: No space left on device",
       "settings.save_failed_no_space", ""},
      {"cannot sync /q/.config.json.tmp-1: Disk quota exceeded", "settings.save_failed_no_space", ""},
      {"cannot create /ro/.config.json.tmp-2: Permission denied", "settings.save_failed_no_access", ""},
      {"cannot create /ro/.config.json.tmp-2: Read-only file system", "settings.save_failed_no_access", ""},
      {"cannot protect the saved tokens: the Secret Service did not answer in time", "settings.save_failed_no_key", ""},
      {"cannot replace /a: b/config.json: Is a directory", "settings.save_failed", "Is a directory"},
      {"5000000 bytes, more than a configuration may take (4194304)", "settings.save_failed",
       "5000000 bytes, more than a configuration may take (4194304)"},
  };
  for (const auto& c : table) {
    const SaveFailureText shown = save_failure_text(c.error);
    EXPECT_EQ(shown.text_key, c.key) << c.error;
    EXPECT_EQ(shown.detail, c.detail) << c.error;
  }
}

}  // namespace
}  // namespace orvel_nuv::config
