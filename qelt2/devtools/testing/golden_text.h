#pragma once

// Test support: a display-list dump compared with the committed text beside the tests;
// QELT_UPDATE_GOLDEN=1 writes it instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qelt2::devtools::testing {

inline std::filesystem::path golden_text_path(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "golden" / (name + ".txt");
}

inline void expect_golden_text(const std::string& name, const std::string& actual) {
  const std::filesystem::path path = golden_text_path(name);
  if (std::getenv("QELT_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << actual;
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "missing golden " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "golden " << path;
}

}  // namespace qelt2::devtools::testing
