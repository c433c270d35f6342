/*
 * Paints boxes of 40 by 20 into a fresh display list and compares the text dump, whose line order
 * shows the order of the commands.
 */
#include "qelt2/widgets/chrome.h"

#include <gtest/gtest.h>

#include <string>

#include "qelt2/widgets/testing/display_list_dump.h"

namespace qelt2::widgets {
namespace {

struct BoxCase {
  const char* name;
  BoxLook look;
  const char* dump;
};

TEST(PaintBox, DrawsTheShadowThenTheFillWithItsBorderInOneCommand) {
  const Color white{1, 1, 1, 1};
  const Color black{0, 0, 0, 1};
  // Each look leaves some fields at their defaults; the bordered case gives no radii, so its
  // corners are square and its dump has no r= part.
  const BoxCase cases[] = {
      {"fill only", {.fill = white, .radii = dl::CornerRadii::all(4)}, "rect 0,0 40x20 #ffffffff r=4\n"},
      {"bordered", {.fill = white, .border = dl::Border{black, 2}}, "rect 0,0 40x20 #ffffffff border=#000000ff/2\n"},
      {"shadowed",
       {.fill = white, .radii = dl::CornerRadii::all(4), .shadow = DropShadow{.color = black, .dy = 4, .blur = 16}},
       "shadow 0,0 40x20 #000000ff r=4 offset=0,4 blur=16\nrect 0,0 40x20 #ffffffff r=4\n"},
  };
  for (const BoxCase& c : cases) {
    dl::DisplayList list;
    paint_box(list, {0, 0, 40, 20}, c.look);
    EXPECT_EQ(testing::dump(list), c.dump) << c.name;
  }
}

}  // namespace
}  // namespace qelt2::widgets
