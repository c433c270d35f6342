#pragma once

// Test support: points fontconfig at the packaged DejaVu, Noto and icon fonts only, through a
// private configuration file, so results do not depend on the machine's font set.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qelt2::text::testing {

inline const std::vector<std::string>& packaged_font_dirs() {
  static const std::vector<std::string> dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                                                  "/usr/share/fonts/truetype/material-design-icons-iconfont"};
  return dirs;
}

// Writes a fontconfig file naming exactly `dirs` and makes it the one fontconfig loads.
inline void pin_fonts(const std::vector<std::string>& dirs, const std::string& name = "fonts") {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) /
                                     ("qelt2-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "cache");
  const auto file = root / "fonts.conf";
  std::ofstream out(file);
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const auto& dir : dirs) out << "  <dir>" << dir << "</dir>\n";
  // Generic families resolve as a desktop's configuration would make them.
  out << "  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>\n"
      << "  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>\n";
  out << "  <cachedir>/var/cache/fontconfig</cachedir>\n  <cachedir>" << (root / "cache").string()
      << "</cachedir>\n</fontconfig>\n";
  out.close();
  ::setenv("FONTCONFIG_FILE", file.c_str(), 1);
}

inline void pin_packaged_fonts() { pin_fonts(packaged_font_dirs()); }

}  // namespace qelt2::text::testing
