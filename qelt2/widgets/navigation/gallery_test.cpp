// The five stepper looks on one page, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/navigation/stepper.h"
#include "qelt2/widgets/testing/render_png.h"

namespace qelt2::widgets::navigation {
namespace {

using containers::Column;
using testing::WidgetHarness;

bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

Stepper flow(std::string_view look) {
  return Stepper()
      .with_step({.label = "Connect", .description = "Port", .icon = "\ue8b8", .status_text = "Done"})
      .with_step({.label = "Read", .description = "Archive", .status_text = "Running"})
      .with_step({.label = "Check"})
      .with_step({.label = "Save"})
      .with_current(1)
      .with_disabled_steps({3})
      .class_(look);
}

TEST(NavigationGallery, TheFiveStepperLooksRender) {
  WidgetHarness h({.sheet = "Column { padding-left: 10; padding-top: 10; }", .viewport = {420, 400}});
  h.mount(Column()
              .with_gap(16)
              .child(flow("pill"))
              .child(flow("radio"))
              .child(flow("numbered"))
              .child(flow("icon"))
              .child(flow("status")));
  const auto image = testing::render_frame(h);
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "stepper_looks")) std::cout << "wrote " << *path << "\n";
  const auto probe = [&](std::size_t look, std::size_t step, float dx, float dy) {
    const auto& e = h.element<StepperElement>("Stepper", look);
    const Rect& r = e.item_rects()[step];
    return testing::pixel_at(*image, static_cast<std::uint32_t>(e.bounds().x + r.x + dx),
                             static_cast<std::uint32_t>(e.bounds().y + r.y + dy));
  };
  const auto centre_x = [&](std::size_t look, std::size_t step) {
    return h.element<StepperElement>("Stepper", look).item_rects()[step].width / 2;
  };
  // Pill: the current step filled with the accent, the upcoming one left white.
  EXPECT_TRUE(near(probe(0, 1, 4, 14), 0x63, 0x66, 0xf1));
  EXPECT_TRUE(near(probe(0, 2, 4, 14), 0xff, 0xff, 0xff));
  // Radio: the current disc with its white dot; the upcoming ring is hollow.
  EXPECT_TRUE(near(probe(1, 1, 3, 16), 0x63, 0x66, 0xf1));
  EXPECT_TRUE(near(probe(1, 1, 16, 16), 0xff, 0xff, 0xff));
  EXPECT_TRUE(near(probe(1, 2, 16, 16), 0xff, 0xff, 0xff));
  // Numbered: the completed disc is solid accent near its rim.
  EXPECT_TRUE(near(probe(2, 0, centre_x(2, 0), 3), 0x63, 0x66, 0xf1));
  // Icon: the upcoming disc in the light fill.
  EXPECT_TRUE(near(probe(3, 2, centre_x(3, 2) - 12, 16), 0xf3, 0xf4, 0xf6));
  // Status: the current ring with an accent dot and white between them.
  EXPECT_TRUE(near(probe(4, 1, centre_x(4, 1), 16), 0x63, 0x66, 0xf1));
  EXPECT_TRUE(near(probe(4, 1, centre_x(4, 1), 5), 0xff, 0xff, 0xff));
}

}  // namespace
}  // namespace qelt2::widgets::navigation
