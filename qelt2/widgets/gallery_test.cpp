// Every widget of the basic set on one page, styled by a small sheet, rendered by the real
// renderer offscreen and checked by pixel probes.

#include <gtest/gtest.h>

#include <cstdlib>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/card.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/visual/chip.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/widgets/visual/progress_bar.h"
#include "qelt2/widgets/visual/rich_text.h"

namespace qelt2::widgets {
namespace {

using namespace containers;
using namespace visual;
using testing::HarnessOptions;
using testing::WidgetHarness;
using widgets::basic::Text;

// The pixel probes below compare against colours written here, so a colour changed in one place
// must change in the other. Sizes matter too: the 2 px borders leave room for probes 1 px inside
// an edge, and the 200 px progress bar puts its 0.6 fill at 120 px.
constexpr std::string_view kSheet = R"(
Sidebar { width: 120; background-color: #1f2937; border-color: #3b82f6; border-width: 2;
          padding-left: 8; padding-top: 8; gap: 4; }
.side { color: #ffffff; font-size: 14; }
.page { padding-left: 16; padding-top: 16; gap: 12; }
.title { font-size: 22; font-weight: bold; color: #111827; }
ProgressBar { width: 200; background: #e5e7eb; accent-color: #10b981; }
.panel { width: 200; height: 40; background-color: #fef3c7; border-width: 2; border-color: #f59e0b;
         border-radius: 8; }
Icon { color: #ef4444; icon-size: 32; }
Divider { color: #9ca3af; border-width: 2; width: 300; }
Chip { background-color: #e5e7eb; }
)";

// The order of the children is part of the test, since elements are looked up by type and
// position: "Chosen" is chip 1, and the title is text 2 because the sidebar's two texts come
// before it. Text and DecoratedBox get their class through styled(). The DecoratedBox has no
// child, so its 200 by 40 size comes from the .panel rule.
Column page() {
  return Column()
      .class_("page")
      .child(styled(Text("Gallery")).class_("title"))
      .child(RichText().span("Reading ").bold_span("42 kWh", Color::from_hex("#2563EB")))
      .child(Row(Chip("Plain"), Chip("Chosen").with_selected(true),
                 Chip("Tag").with_icon(std::string(icons::CHECK)).with_removable(true))
                 .with_gap(8))
      .child(Row(Icon(std::string(icons::SEARCH)), Icon(std::string(icons::CLOSE))).with_gap(8))
      .child(ProgressBar(0.6f).with_label(true))
      .child(Divider())
      .child(styled(DecoratedBox()).class_("panel"))
      .child(Card(Text("In a card")));
}

// Expects hex as "#rrggbb" and cuts out two digits at offsets 1, 3 and 5. The tolerance is
// inclusive and applies to each channel by itself: "#1f2937" is 31, 41, 55, so with the default of
// 4 a red value from 27 to 35 passes. The pixel's alpha is not compared.
bool near(const std::array<int, 4>& pixel, std::string_view hex, int tolerance = 4) {
  const Rgba8 want{static_cast<std::uint8_t>(std::strtol(std::string(hex.substr(1, 2)).c_str(), nullptr, 16)),
                   static_cast<std::uint8_t>(std::strtol(std::string(hex.substr(3, 2)).c_str(), nullptr, 16)),
                   static_cast<std::uint8_t>(std::strtol(std::string(hex.substr(5, 2)).c_str(), nullptr, 16)), 255};
  return std::abs(pixel[0] - want.r) <= tolerance && std::abs(pixel[1] - want.g) <= tolerance &&
         std::abs(pixel[2] - want.b) <= tolerance;
}

std::string text_of(const std::array<int, 4>& p) { return fmt::format("({}, {}, {})", p[0], p[1], p[2]); }

// Pixels inside the rectangle that the predicate accepts.
template <class Pred>
int count_pixels(const gpu::RgbaImage& image, const Rect& r, Pred pred) {
  int n = 0;
  // Both ends are truncated to whole pixels and the far end is exclusive: y 10.5 with height 4
  // covers rows 10 to 13. The rectangle must not start below zero, because converting a negative
  // float to an unsigned integer is undefined.
  for (auto y = static_cast<std::uint32_t>(r.y); y < static_cast<std::uint32_t>(r.y + r.height); ++y) {
    for (auto x = static_cast<std::uint32_t>(r.x); x < static_cast<std::uint32_t>(r.x + r.width); ++x) {
      if (pred(testing::pixel_at(image, x, y))) ++n;
    }
  }
  return n;
}

TEST(Gallery, EveryBasicWidgetRendersWithItsStyledLook) {
  WidgetHarness h(HarnessOptions{.sheet = kSheet, .viewport = {520, 480}});
  h.mount(Row(Sidebar().with_header(styled(Text("Menu")).class_("side")).item(styled(Text("Home")).class_("side")),
              page()));
  const auto image = testing::render_frame(h);
  // Has to come before the first use of *image. GTEST_SKIP returns from the test, so a machine
  // without a display skips the probes instead of failing them.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "gallery")) std::cout << "wrote " << *path << "\n";

  const auto probe = [&](float x, float y) { return testing::pixel_at(*image, x, y); };
  const Rect sidebar = h.element<widget::Element>("Sidebar").bounds();
  EXPECT_TRUE(near(probe(sidebar.x + 10, sidebar.y + sidebar.height - 10), "#1f2937"));
  // One pixel in from the right edge lies within the 2 px border; the probe before it lies 10 px
  // inside, on the background.
  EXPECT_TRUE(near(probe(sidebar.x + sidebar.width - 1, sidebar.height / 2), "#3b82f6"));

  const Rect panel = h.element<widget::Element>("DecoratedBox").bounds();
  EXPECT_TRUE(near(probe(panel.x + panel.width / 2, panel.y + panel.height / 2), "#fef3c7"));
  // Here x + 1 is the second column of the 2 px border. Half the height keeps the probe away from
  // the 8 px rounded corners.
  EXPECT_TRUE(near(probe(panel.x + 1, panel.y + panel.height / 2), "#f59e0b"))
      << text_of(probe(panel.x + 1, panel.y + panel.height / 2));

  const Rect bar = h.element<widget::Element>("ProgressBar").bounds();
  // The bar is 200 wide and 0.6 full, so the fill ends at 120: this probe at 60 is on the accent
  // colour and the next one at 180 on the track.
  EXPECT_TRUE(near(probe(bar.x + bar.width * 0.3f, bar.y + bar.height / 2), "#10b981"));
  EXPECT_TRUE(near(probe(bar.x + bar.width * 0.9f, bar.y + bar.height / 2), "#e5e7eb"));

  const Rect chosen = h.element<widget::Element>("Chip", 1).bounds();
  // The sheet gives chips a grey background and has no rule for a selected one, so this blue comes
  // from outside the sheet.
  EXPECT_TRUE(near(probe(chosen.x + chosen.width - 6, chosen.y + chosen.height / 2), "#3b82f6"));

  const Rect divider = h.element<widget::Element>("Divider").bounds();
  EXPECT_TRUE(near(probe(divider.x + 50, divider.y + 1), "#9ca3af"));

  const Rect card = h.element<widget::Element>("Card").bounds();
  EXPECT_TRUE(near(probe(card.x + card.width - 4, card.y + card.height / 2), "#ffffff"));
  // Just under the card the red channel has to be below 250, where plain white would read 255.
  EXPECT_LT(probe(card.x + card.width / 2, card.y + card.height + 1)[0], 250);  // the shadow below

  // Real glyphs: red ink of the icon font inside each icon's box, dark ink in the title.
  for (std::size_t i = 0; i < 2; ++i) {
    const Rect icon = h.element<widget::Element>("Icon", i).bounds();
    // The sheet's icon colour is 239, 68, 68, which meets these limits with room for blended glyph
    // edges. More than 30 such pixels are asked for, so a few stray ones do not pass.
    EXPECT_GT(count_pixels(*image, icon, [](const auto& p) { return p[0] > 200 && p[1] < 120 && p[2] < 120; }), 30)
        << "icon " << i;
  }
  const Rect title = h.element<widget::Element>("Text", 2).bounds();
  // The title colour is 17, 24, 39, well under 80 in each channel.
  EXPECT_GT(count_pixels(*image, title, [](const auto& p) { return p[0] < 80 && p[1] < 80 && p[2] < 80; }), 50);
}

}  // namespace
}  // namespace qelt2::widgets
