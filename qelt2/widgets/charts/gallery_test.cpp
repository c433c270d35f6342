// A donut with its legend and an image in each fit on one page, rendered offscreen and checked
// by probes.

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/charts/pie_chart.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/visual/image.h"

namespace qelt2::widgets::charts {
namespace {

using containers::Row;
using testing::WidgetHarness;
using visual::Image;
using visual::ImageFit;

constexpr std::string_view kSheet = R"(
Image { width: 80; height: 80; }
)";

// 40 × 20 pixels: the left half red, the right half blue.
gpu::ImageSource halves_image() {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::array<std::uint8_t, 4> rgba = x < 20 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                      : std::array<std::uint8_t, 4>{0, 0, 255, 255};
      pixels->insert(pixels->end(), rgba.begin(), rgba.end());
    }
  }
  return gpu::ImageSource::Rgba{"halves", pixels, 40, 20};
}

bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(ChartsGallery, TheDonutAndEveryImageFitRender) {
  WidgetHarness h({.sheet = kSheet, .viewport = {620, 260}});
  auto renderer = testing::make_test_renderer(h);
  if (!renderer) GTEST_SKIP() << "no EGL display can be had";
  auto services = h.tree.services();
  services.image_store = renderer->image_store();
  h.tree.set_services(std::move(services));

  const gpu::ImageSource picture = halves_image();
  h.mount(Row(PieChart({{"Heating", 3, Color::from_hex("#EF6C00")},
                        {"Cold water", 2, Color::from_hex("#0288D1")},
                        {"Electricity", 1, Color::from_hex("#F9A825")}})
                  .with_size(SizeSpec::px(260), SizeSpec::px(260))
                  .with_inner_radius(0.55f)
                  .with_animation(false)
                  .with_labels(LabelPosition::Hidden)
                  .with_legend(LegendPosition::Bottom),
              Image(picture).with_fit(ImageFit::Contain), Image(picture).with_fit(ImageFit::Cover),
              Image(picture).with_fit(ImageFit::Fill), Image(picture).with_fit(ImageFit::None))
              .with_gap(10));
  const auto image = testing::render_frame_with(*renderer, h);
  if (const auto path = testing::write_png_if_asked(image, "charts_gallery")) std::cout << "wrote " << *path << "\n";
  const auto probe = [&](const Rect& r, float dx, float dy) {
    return testing::pixel_at(image, static_cast<std::uint32_t>(r.x + dx), static_cast<std::uint32_t>(r.y + dy));
  };

  auto& chart = h.element<PieChartElement>("PieChart");
  const PieGeometry g = chart.geometry();
  const Rect origin{0, 0, 0, 0};
  const float ring = (g.outer_radius + g.inner_radius) / 2;
  // Heating takes the first half turn from the top, counter-clockwise: the left side.
  EXPECT_TRUE(near(probe(origin, g.centre.x - ring, g.centre.y), 0xEF, 0x6C, 0x00));
  // Cold water from the bottom round to the right, then electricity up to the top.
  EXPECT_TRUE(near(probe(origin, g.centre.x + ring * 0.5f, g.centre.y + ring * 0.866f), 0x02, 0x88, 0xD1));
  EXPECT_TRUE(near(probe(origin, g.centre.x + ring * 0.5f, g.centre.y - ring * 0.866f), 0xF9, 0xA8, 0x25));
  EXPECT_TRUE(near(probe(origin, g.centre.x, g.centre.y), 0xff, 0xff, 0xff));
  ASSERT_EQ(chart.legend_areas().size(), 3u);
  const Rect swatch = chart.legend_areas()[1];
  EXPECT_TRUE(near(probe(swatch, 4.4f, 6.4f), 0x02, 0x88, 0xD1, 20));

  const auto box = [&](std::size_t nth) { return h.element<visual::ImageElement>("Image", nth).bounds(); };
  // Contain: bars above and below.
  EXPECT_TRUE(near(probe(box(0), 10, 40), 255, 0, 0));
  EXPECT_TRUE(near(probe(box(0), 70, 40), 0, 0, 255));
  EXPECT_TRUE(near(probe(box(0), 40, 5), 255, 255, 255));
  // Cover: the box full and nothing beyond it.
  EXPECT_TRUE(near(probe(box(1), 5, 5), 255, 0, 0));
  EXPECT_TRUE(near(probe(box(1), 75, 75), 0, 0, 255));
  EXPECT_TRUE(near(probe(box(1), -5, 40), 255, 255, 255));
  EXPECT_TRUE(near(probe(box(1), 40, 85), 255, 255, 255));
  // Fill: stretched over the box.
  EXPECT_TRUE(near(probe(box(2), 5, 75), 255, 0, 0));
  EXPECT_TRUE(near(probe(box(2), 75, 5), 0, 0, 255));
  // None: the natural 40 × 20 in the middle.
  EXPECT_TRUE(near(probe(box(3), 25, 35), 255, 0, 0));
  EXPECT_TRUE(near(probe(box(3), 55, 45), 0, 0, 255));
  EXPECT_TRUE(near(probe(box(3), 5, 5), 255, 255, 255));
}

}  // namespace
}  // namespace qelt2::widgets::charts
