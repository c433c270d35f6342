#include "qelt2/widgets/map/map_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/widgets/map/testing/lasting_clock.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/widgets/map/testing/tile_server.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::map {
namespace {

namespace dl = render::display_list;
using gpu::TileKey;
using widget::InputEvent;
using widgets::testing::WidgetHarness;

std::vector<std::uint8_t> solid(testing::Rgb c) {
  std::vector<std::uint8_t> rgba;
  for (size_t i = 0; i < gpu::TILE_SIZE * gpu::TILE_SIZE; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
  return rgba;
}

struct MapFixture {
  async_runtime::ManualClock& clock = testing::lasting_clock();
  std::shared_ptr<Guarded<gpu::TileAtlas>> atlas = std::make_shared<Guarded<gpu::TileAtlas>>();
  WidgetHarness harness;

  explicit MapFixture(widget::tree::layout::Size viewport = {300, 200}) : harness({.viewport = viewport}) {
    auto services = harness.tree.services();
    services.tile_atlas = atlas;
    harness.tree.set_services(services);
  }
  MapView widget(LatLon centre, std::uint8_t zoom, std::string url_template = "http://127.0.0.1:9/{z}/{x}/{y}.png") {
    MapView map;
    map.center = centre;
    map.zoom = zoom;
    map.provider = {.name = "Test", .url_template = std::move(url_template), .attribution = "© test", .max_zoom = 6};
    map.loader.clock = &clock;
    return map;
  }
  MapViewElement& mount(const MapView& map) {
    harness.mount(map);
    harness.frame();
    return harness.element<MapViewElement>(MapViewElement::TYPE_NAME);
  }
  void put(const TileKey& key) { atlas->lock()->insert(key, solid(testing::tile_colour(key.x, key.y, key.z))); }
  gpu::TileSlot slot(const TileKey& key) { return atlas->lock()->get(key).value(); }
  std::vector<dl::DrawCommand::Image> images() const {
    std::vector<dl::DrawCommand::Image> out;
    for (const auto& command : harness.list.commands())
      if (const auto* image = std::get_if<dl::DrawCommand::Image>(&command.kind)) out.push_back(*image);
    return out;
  }
  bool send(MapViewElement& map, InputEvent event, widget::EventCtx* out = nullptr) {
    widget::EventCtx ctx;
    const bool handled = map.handle_event(event, ctx);
    if (out) *out = ctx;
    return handled;
  }
};

widget::tree::layout::Constraints slot(float w, float h) { return {w, h, 0, w, 0, h}; }

Rect uv_of(const gpu::TileSlot& s) { return {s.uv_x, s.uv_y, s.uv_w, s.uv_h}; }

TEST(MapView, TilesWrapAcrossTheWorldAndRowsStopAtItsEdges) {
  MapFixture f;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) f.put({x, y, 1, 0});
  f.mount(f.widget({0, 0}, 1));
  const auto images = f.images();
  ASSERT_EQ(images.size(), 10u);  // rows of tile y 0 and 1, columns −2 … 2
  const float lefts[] = {-362, -106, 150, 406, 662};
  const int wrapped[] = {1, 0, 1, 0, 1};
  for (size_t i = 0; i < images.size(); ++i) {
    const int row = static_cast<int>(i / 5), col = static_cast<int>(i % 5);
    EXPECT_EQ(images[i].rect, (Rect{lefts[col], -156.0f + 256 * row + 0, 256, 256})) << i;
    EXPECT_EQ(images[i].uv, uv_of(f.slot({wrapped[col], row, 1, 0}))) << i;
  }
}

TEST(MapView, ALoadingTileShowsItsNearestAncestorOrTheGreySquare) {
  MapFixture f({256, 256});
  f.put({5, 6, 4, 0});
  // The centre of tile (11, 13) at zoom 5, the bottom-right quarter of its parent.
  const double lon = 11.5 / 32 * 360 - 180;
  const double lat = std::atan(std::sinh(std::numbers::pi * (1 - 2 * 13.5 / 32))) * 180 / std::numbers::pi;
  f.mount(f.widget({lat, lon}, 5));
  const auto images = f.images();
  ASSERT_EQ(images.size(), 4u);  // the parent's four children
  const auto parent = f.slot({5, 6, 4, 0});
  EXPECT_EQ(images[3].rect, (Rect{0, 0, 256, 256}));
  EXPECT_EQ(images[3].uv, (Rect{parent.uv_x + 0.5f * parent.uv_w, parent.uv_y + 0.5f * parent.uv_h, parent.uv_w / 2,
                                parent.uv_h / 2}));
  EXPECT_NE(f.harness.dump().find("rect -512,-512 256x256 #f3f3f3ff"), std::string::npos) << f.harness.dump();
}

TEST(MapView, MeasuresToItsSlot) {
  struct Case {
    std::optional<float> width, height;
    float max_w, max_h, w, h;
  };
  const Case cases[] = {{{}, {}, 500, INFINITY, 500, 400},
                        {{}, 420.0f, 500, 300, 500, 300},
                        {200.0f, {}, 500, 250, 200, 250},
                        {NAN, NAN, 500, 250, 500, 250}};
  MapFixture f;
  for (const auto& c : cases) {
    auto widget = f.widget({0, 0}, 3);
    widget.width = c.width;
    widget.height = c.height;
    MapViewElement map(widget);
    const auto size = map.measure(slot(c.max_w, c.max_h));
    EXPECT_EQ(size.width, c.w);
    EXPECT_EQ(size.height, c.h);
  }
}

TEST(MapView, WheelStepsZoomByWholeLevelsAroundThePointer) {
  struct Case {
    std::vector<float> deltas;
    std::uint8_t start;
    std::uint8_t end;
  };
  const Case cases[] = {{{5, 5}, 3, 3},  {{5, 5, 5}, 3, 4}, {{40}, 3, 4}, {{-12}, 3, 2},
                        {{-40}, 1, 1},   {{40}, 6, 6},      {{40, 5}, 6, 6}};
  MapFixture f;
  for (const auto& c : cases) {
    MapViewElement map(f.widget({20, 30}, c.start));
    map.measure(slot(300, 200));
    const LatLon under = screen_to_latlon(c.start, 40, 50, map.centre(), 300, 200);
    for (float delta : c.deltas) EXPECT_TRUE(f.send(map, {InputEvent::MouseWheel{delta, 0, {40, 50}}}));
    EXPECT_EQ(map.zoom(), c.end);
    EXPECT_NEAR(screen_to_latlon(map.zoom(), 40, 50, map.centre(), 300, 200).lon, under.lon, 1e-9);
  }
  MapViewElement map(f.widget({0, 0}, 3));
  map.measure(slot(300, 200));
  EXPECT_FALSE(f.send(map, {InputEvent::MouseWheel{40, 0, {400, 50}}}));
}

TEST(MapView, DragsPanAndAnyButtonStartsOne) {
  MapFixture f;
  MapViewElement map(f.widget({0, 0}, 2));
  map.measure(slot(300, 200));
  widget::EventCtx ctx;
  EXPECT_FALSE(f.send(map, {InputEvent::MouseMove{{10, 10}}}, &ctx));
  EXPECT_EQ(ctx.cursor, CursorIcon::Grab);
  EXPECT_TRUE(f.send(map, {InputEvent::MouseDown{widget::MouseButtonKind::Right, {100, 100}}}));
  EXPECT_TRUE(f.send(map, {InputEvent::MouseMove{{164, 100}}}, &ctx));
  EXPECT_EQ(ctx.cursor, CursorIcon::Grabbing);
  EXPECT_NEAR(map.centre().lon, -22.5, 1e-9);  // a quarter tile at zoom 2, westward
  EXPECT_TRUE(f.send(map, {InputEvent::MouseUp{widget::MouseButtonKind::Right, {900, 900}}}, &ctx));
  EXPECT_EQ(ctx.cursor, CursorIcon::Default);
  EXPECT_FALSE(f.send(map, {InputEvent::MouseUp{widget::MouseButtonKind::Left, {100, 100}}}));
}

TEST(MapView, PinchZoomsAndRestartsAndOneFingerLeftDragsAgain) {
  struct Step {
    InputEvent event;
    bool handled;
    std::uint8_t zoom;
  };
  const Step steps[] = {
      {{InputEvent::TouchStart{1, {100, 100}}}, true, 3},
      {{InputEvent::TouchStart{2, {200, 100}}}, true, 3},  // stops the drag: a pinch from 100
      {{InputEvent::TouchMove{2, {260, 100}}}, true, 4},   // 1.6: in once, restarting at 160
      {{InputEvent::TouchMove{2, {290, 100}}}, true, 4},   // 190 / 160
      {{InputEvent::TouchMove{2, {210, 100}}}, true, 4},   // 110 / 160 is just above 0.67
      {{InputEvent::TouchMove{2, {200, 100}}}, true, 3},   // 100 / 160
      {{InputEvent::TouchMove{7, {1, 1}}}, false, 3},
      {{InputEvent::TouchEnd{7, {1, 1}}}, false, 3},
      {{InputEvent::TouchEnd{2, {200, 100}}}, true, 3},
      {{InputEvent::TouchStart{3, {900, 900}}}, false, 3},
  };
  MapFixture f;
  MapViewElement map(f.widget({0, 0}, 3));
  map.measure(slot(300, 200));
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(f.send(map, steps[i].event), steps[i].handled) << i;
    EXPECT_EQ(map.zoom(), steps[i].zoom) << i;
  }
  // The finger left behind drags from where it is.
  const LatLon before = map.centre();
  EXPECT_TRUE(f.send(map, {InputEvent::TouchMove{1, {164, 100}}}));
  EXPECT_LT(map.centre().lon, before.lon);
}

TEST(MapView, FlightsStartAtTheFirstUpdateOnlyForANewTargetAndClampTheLatitude) {
  MapFixture f;
  auto widget = f.widget({10, 10}, 3);
  widget.fly_to = FlyTo{89, 20, 17};
  widget.fly_duration_ms = 1500;
  MapViewElement map(widget);
  map.measure(slot(300, 200));
  EXPECT_EQ(map.centre(), (LatLon{10, 10}));
  EXPECT_FALSE(map.flying());
  widget::UpdateCtx ctx;
  map.update(widget, ctx);
  EXPECT_TRUE(map.flying());
  map.tick(std::chrono::milliseconds(750));
  EXPECT_GT(map.zoom(), 3);
  map.tick(std::chrono::milliseconds(800));
  EXPECT_FALSE(map.flying());
  EXPECT_EQ(map.centre(), (LatLon{MAX_LATITUDE, 20}));
  EXPECT_EQ(map.zoom(), 17);
  // The same target again is no new flight, even after the user moved away.
  EXPECT_TRUE(f.send(map, {InputEvent::MouseWheel{-40, 0, {1, 1}}}));
  map.update(widget, ctx);
  EXPECT_FALSE(map.flying());
  widget.fly_to = FlyTo{40, 20, 12};
  map.update(widget, ctx);
  EXPECT_TRUE(map.flying());
  EXPECT_TRUE(f.send(map, {InputEvent::MouseDown{widget::MouseButtonKind::Left, {5, 5}}}));
  EXPECT_FALSE(map.flying());
}

TEST(MapView, MarkersAreDrawnAtTheWorldCopyNearestTheView) {
  MapFixture f;
  auto widget = f.widget({0, 350}, 1);  // panned a whole turn east of longitude −10
  widget.markers = {MapMarker{.lat = 0, .lon = -10, .color = {1, 0, 0, 1}, .size = 10}};
  f.mount(widget);
  const double x = 150 + 0;  // the marker sits under the centre
  EXPECT_NE(f.harness.dump().find(fmt::format("rect {},95 10x10", x - 5)), std::string::npos) << f.harness.dump();
}

TEST(MapView, ChangingTheProviderIdDropsItsTilesFromTheAtlas) {
  MapFixture f;
  f.put({0, 0, 1, 0});
  auto widget = f.widget({0, 0}, 1);
  auto& map = f.mount(widget);
  widget::UpdateCtx ctx;
  widget.provider.url_template = "http://127.0.0.1:9/other/{z}/{x}/{y}.png";
  map.update(widget, ctx);
  EXPECT_TRUE(f.atlas->lock()->get({0, 0, 1, 0}));
  widget.provider.id = 1;
  map.update(widget, ctx);
  EXPECT_FALSE(f.atlas->lock()->get({0, 0, 1, 0}));
}

TEST(MapView, LoopbackTilesAndMarkersRender) {
  MapFixture f({512, 320});
  auto renderer = widgets::testing::make_test_renderer(f.harness);
  if (!renderer) GTEST_SKIP() << "no EGL display";
  renderer->init_tile_atlas(*gpu::testing::gl_harness()->device);
  f.atlas = renderer->tile_atlas();
  auto services = f.harness.tree.services();
  services.tile_atlas = f.atlas;
  f.harness.tree.set_services(services);

  testing::TileServer server;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) server.serve({x, y, 2, 0});
  auto widget = f.widget({0, 0}, 2, server.url_template());
  widget.markers = {MapMarker{.label = std::string("Прибор"), .lat = 0, .lon = 0, .color = {0.9f, 0.2f, 0.2f, 1}, .size = 14},
                    MapMarker{.lat = 40, .lon = 90, .color = {0.1f, 0.4f, 0.9f, 1}, .size = 20}};
  f.mount(widget);
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    f.harness.frame();
    return f.harness.dump().find("256x256 #f3f3f3ff") == std::string::npos;
  }));
  const auto image = widgets::testing::render_frame_with(*renderer, f.harness);
  widgets::testing::write_png_if_asked(image, "map_view");
  // Tile (1, 1) lies left of and above the centre; (2, 2) right of and below it.
  const auto probe = [&](std::uint32_t x, std::uint32_t y) { return widgets::testing::pixel_at(image, x, y); };
  const auto top_left = probe(200, 100);
  EXPECT_NEAR(top_left[0], testing::tile_colour(1, 1, 2).r, 2);
  EXPECT_NEAR(top_left[1], testing::tile_colour(1, 1, 2).g, 2);
  const auto bottom_right = probe(300, 250);
  EXPECT_NEAR(bottom_right[0], testing::tile_colour(2, 2, 2).r, 2);
  EXPECT_NEAR(bottom_right[2], testing::tile_colour(2, 2, 2).b, 2);
  const auto centre_dot = probe(256, 160);
  EXPECT_GT(centre_dot[0], 240);
  EXPECT_GT(centre_dot[1], 240);
  const auto disc = probe(256 + 5, 160);
  EXPECT_GT(disc[0], 200);
  EXPECT_LT(disc[1], 150);
  EXPECT_EQ(server.tile_requests(), 16u);
}

}  // namespace
}  // namespace qelt2::widgets::map
