/*
 * Times one drag step and the frame after it on a map with many markers. The harness gets a tile
 * atlas, the map is mounted, and the tiles around its centre are inserted by hand, so the loop
 * need not wait for any download.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "qelt2/widgets/map/map_view.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace {

using namespace qelt2::widgets::map;
using qelt2::widget::InputEvent;
namespace wt = qelt2::widgets::testing;

// A pan step of a map with 10,000 markers spread over a city: the layout and paint of a frame,
// every tile in the atlas.
void BM_MapPanStepWithTenThousandMarkers(benchmark::State& state) {
  wt::WidgetHarness h(wt::HarnessOptions{.viewport = {1280, 800}});
  auto atlas = std::make_shared<qelt2::Guarded<qelt2::gpu::TileAtlas>>();
  auto services = h.tree.services();
  services.tile_atlas = atlas;
  // Set before the mount, so that the map finds the atlas from the start.
  h.tree.set_services(services);
  MapView map;
  map.center = {53.2144, 63.6246};
  map.zoom = 12;
  map.provider = {.name = "Bench", .url_template = "http://127.0.0.1:9/{z}/{x}/{y}.png", .attribution = "© bench"};
  for (int i = 0; i < 10'000; ++i) {
    // A 100 by 100 lattice: i = 250 lies at 53.225, 63.457. Every tenth marker has a label, 1,000
    // in all.
    map.markers.push_back(MapMarker{.label = i % 10 == 0 ? std::optional<std::string>("Прибор " + std::to_string(i)) : std::nullopt,
                                    .lat = 53.1 + (i % 100) * 0.0025,
                                    .lon = 63.45 + (i / 100) * 0.0035,
                                    .color = {0.2f, 0.5f, 0.9f, 1},
                                    .size = 12});
  }
  const std::vector<std::uint8_t> tile(qelt2::gpu::TILE_BYTES, 200);
  h.mount(map);
  h.frame();
  // Fill the atlas with the tiles of the view, as after loading.
  {
    // The lock ends with this block, before the frames that use the atlas.
    auto locked = atlas->lock();
    const double n = world_tiles(12);
    const int cx = static_cast<int>((63.6246 + 180) / 360 * n), cy = static_cast<int>(lat_to_tile_y(12, 53.2144));
    // 11 columns by 9 rows, 99 tiles around the centre.
    for (int dx = -5; dx <= 5; ++dx)
      for (int dy = -4; dy <= 4; ++dy) (void)locked->insert({cx + dx, cy + dy, 12, 0}, tile);
  }
  // No release follows, so every later move belongs to the same drag.
  h.send({InputEvent::MouseDown{qelt2::widget::MouseButtonKind::Left, {640, 400}}});
  float x = 640;
  float step = 3;
  for (auto _ : state) {
    x += step;
    // Turns back just past either limit, so x swings between 577 and 703.
    if (x > 700 || x < 580) step = -step;
    h.send({InputEvent::MouseMove{{x, 400}}});
    h.frame();
  }
  state.counters["commands"] = static_cast<double>(h.list.commands().size());
}
BENCHMARK(BM_MapPanStepWithTenThousandMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace
