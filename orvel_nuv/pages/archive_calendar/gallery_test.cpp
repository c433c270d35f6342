// The month grid with a hovered bar and the heat map under the built-in sheet, in the dark
// and the light palette, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "orvel_nuv/pages/archive_calendar/month_grid.h"
#include "orvel_nuv/pages/archive_calendar/testing/calendar_fixtures.h"
#include "orvel_nuv/pages/archive_calendar/year_heatmap.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/render_png.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

using models::ArchiveStatus;
using models::DataKind;
using qelt2::Color;
using qelt2::widgets::testing::WidgetHarness;

ArchiveStatus status(DataKind kind, json::DayMap days) { return testing::status(4, kind, std::move(days)); }

bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(ArchiveCalendarGallery, TheGridAndTheHeatMapRenderInBothPalettes) {
  const std::vector<KindColor>& kinds = testing::DEFAULT_KINDS;
  // The 1st complete in every kind; the 8th holds hour 7 and a daily record.
  const std::vector<ArchiveStatus> statuses{
      status(DataKind::Hourly, {{1, testing::hours(24)}, {8, {7}}, {9, {3}}}),
      status(DataKind::Daily, {{1, {0}}, {8, {0}}}),
      status(DataKind::Monthly, {{1, {0}}}),
  };
  const struct {
    const char* name;
    const theme_data::ThemeColors* colors;
  } looks[] = {{"archive_calendar_dark", &theme_data::DARK_COLORS},
               {"archive_calendar_light", &theme_data::LIGHT_COLORS}};
  for (const auto& look : looks) {
    const std::string sheet = style::builtin_stylesheet() + "\n" + theme_data::theme_colors_root_zss(*look.colors);
    WidgetHarness h({.sheet = sheet, .viewport = {1100, 1060}});
    h.mount(qelt2::widgets::containers::Column()
                .with_gap(16)
                .child(MonthGrid(statuses, kinds, 2026, 4))
                .child(YearHeatmap(statuses, kinds, 2026, 24)));
    h.frame();
    // Hour 3 of the 9th: the tooltip opens above and to the right of the pointer.
    h.move_to(540, 224);
    h.tree.tick_animations(std::chrono::seconds(1));
    const Color bg = Color::from_hex(look.colors->values[0]);
    const auto image = qelt2::widgets::testing::render_frame(h, {bg.r, bg.g, bg.b, bg.a});
    if (!image) GTEST_SKIP() << "no EGL display can be had";
    if (const auto path = qelt2::widgets::testing::write_png_if_asked(*image, look.name)) {
      std::cout << "wrote " << *path << "\n";
    }
    const auto probe = [&](float x, float y) {
      return qelt2::widgets::testing::pixel_at(*image, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    };
    // Hour 7 of the 8th in the hourly colour; over the cards, the tooltip's swatch and its box,
    // nearly opaque and dark on either palette; April 1st of the heat map full.
    EXPECT_TRUE(near(probe(380, 244), 0x3B, 0x82, 0xF6, 8)) << look.name;
    EXPECT_TRUE(near(probe(564, 198), 0x3B, 0x82, 0xF6, 8)) << look.name;
    const auto box = probe(702, 212);
    EXPECT_LT(std::max({box[0], box[1], box[2]}), 0x50) << look.name;
    // The weekday row's ink over the light palette is its secondary text's, not the faded text colour.
    if (look.colors == &theme_data::LIGHT_COLORS) {
      int darkest = 255;
      for (int y = 4; y < 24; ++y)
        for (int x = 60; x < 90; ++x) darkest = std::min(darkest, std::max({probe(x, y)[0], probe(x, y)[1], probe(x, y)[2]}));
      EXPECT_LE(darkest, 0xA0);
    }
    const qelt2::Rect heatmap = h.element<YearHeatmapElement>("YearHeatmap").bounds();
    EXPECT_TRUE(near(probe(heatmap.x + 47, heatmap.y + 55), 0x3B, 0x82, 0xF6, 8)) << look.name;
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::archive_calendar
