#include "orvel_nuv/theme_data/dark_color.h"

#include <gtest/gtest.h>

namespace orvel_nuv::theme_data {
namespace {

TEST(DarkColor, PlainMeanOfTheFirstThreePairsBelowOneHalf) {
  struct Case {
    const char* color;
    bool dark;
  };
  const Case cases[] = {
      {"#808080", false},  // 128/255 is just above one half
      {"#7F7F7F", true},   // 127/255 is just below
      {"#7f7f7f", true},
      {"#000000", true},
      {"#FFFFFF", false},
      {"##FFFFFF", false},  // every leading "#" goes
      {"FFFFFF", false},
      {"#FFF", true},  // too short
      {"", true},
      {"#", true},
      {"#GGGGGG", true},     // unreadable pairs read 0
      {"#FFFFFF00", false},  // an alpha pair plays no part
      {"#000000FF", true},
      {"#FF00FF", false},        // a mean, not a luminance: 2/3
      {"#00FF00", true},         // 1/3, though green looks light
      {"+F+F+F", true},          // "+F" reads 15
      {"#FF+FFF", false},        // 255, 15, 255
      {"#FFFF\xC3\xA9", false},  // a non-ASCII pair reads 0: 255, 255, 0
      {"#\xC3\xA9\xC3\xA9\xC3\xA9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_dark_color(c.color), c.dark) << c.color;
}

}  // namespace
}  // namespace orvel_nuv::theme_data
