#include "qelt2/widgets/map/map_view.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <system_error>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_waker.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/show_if.h"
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
  std::shared_ptr<async_runtime::ManualClock> clock = std::make_shared<async_runtime::ManualClock>();
  std::shared_ptr<Guarded<gpu::TileAtlas>> atlas = std::make_shared<Guarded<gpu::TileAtlas>>();
  WidgetHarness harness;
  MapViewElement* mounted = nullptr;

  explicit MapFixture(widget::tree::layout::Size viewport = {300, 200}, std::string_view sheet = {})
      : harness({.sheet = sheet, .viewport = viewport}) {
    use_atlas(atlas);
  }
  // Fetch threads outlive the map; the process must not end under a running one.
  ~MapFixture() {
    if (mounted) {
      EXPECT_TRUE(qelt2::testing::wait_until([&] { return mounted->loader().in_flight() == 0; }));
    }
  }
  void use_atlas(std::shared_ptr<Guarded<gpu::TileAtlas>> shared) {
    atlas = std::move(shared);
    auto services = harness.tree.services();
    services.tile_atlas = atlas;
    harness.tree.set_services(services);
  }
  bool tick() { return harness.tree.tick_animations(std::chrono::milliseconds(16)); }
  MapView widget(LatLon centre, std::uint8_t zoom, std::string url_template = "http://127.0.0.1:9/{z}/{x}/{y}.png") {
    MapView map;
    map.center = centre;
    map.zoom = zoom;
    map.provider = {.name = "Test", .url_template = std::move(url_template), .attribution = "© test", .max_zoom = 6};
    map.loader.clock = clock;
    return map;
  }
  MapViewElement& mount(const MapView& map) {
    harness.mount(map);
    harness.frame();
    mounted = &harness.element<MapViewElement>(MapViewElement::TYPE_NAME);
    return *mounted;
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
  renderer->init_tile_atlas();
  f.use_atlas(renderer->tile_atlas());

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

constexpr std::string_view kDarkSheet =
    "MapView { filter: invert(1) hue-rotate(180deg) brightness(0.85) contrast(1.1); }";

TEST(MapView, TheDarkThemesFilterWrapsTheWholeMapInOneEffectRegion) {
  MapFixture f({300, 200}, kDarkSheet);
  f.put({0, 0, 1, 0});
  auto& map = f.mount(f.widget({0, 0}, 1));
  ASSERT_TRUE(map.effective_filters());
  EXPECT_EQ(map.effective_filters()->size(), 4u);
  const auto& commands = f.harness.list.commands();
  ASSERT_GE(commands.size(), 4u);
  const auto* region = std::get_if<dl::DrawCommand::BeginEffect>(&commands[1].kind);
  ASSERT_TRUE(region) << f.harness.dump();
  EXPECT_EQ(region->effect, effects::Effect::region_of(effects::parse_effects(
                                "invert(1) hue-rotate(180deg) brightness(0.85) contrast(1.1)")));
  EXPECT_EQ(region->bounds, (Rect{0, 0, 300, 200}));
  // Tiles and markers lie inside it; the attribution strip and its text follow it, in the clip.
  EXPECT_TRUE(std::holds_alternative<dl::DrawCommand::EndEffect>(commands[commands.size() - 4].kind));
  EXPECT_TRUE(std::holds_alternative<dl::DrawCommand::Text>(commands[commands.size() - 2].kind));
  EXPECT_TRUE(std::holds_alternative<dl::DrawCommand::PopClip>(commands.back().kind));

  // Filters that change nothing still open the region, with no effect in it; none opens none.
  MapFixture neutral({300, 200}, "MapView { filter: brightness(1); }");
  neutral.mount(neutral.widget({0, 0}, 1));
  EXPECT_NE(neutral.harness.dump().find("effect 0(0,0) 0,0 300x200"), std::string::npos) << neutral.harness.dump();
  MapFixture plain;
  plain.mount(plain.widget({0, 0}, 1));
  EXPECT_EQ(plain.harness.dump().find("effect"), std::string::npos);
}

TEST(MapView, TheAttributionStripTakesTheStyleColoursAtItsAlpha) {
  MapFixture themed({300, 200}, std::string(kDarkSheet) +
                                    " MapView { --attribution-background: #202020; --attribution-color: #e0e0e0; }");
  themed.mount(themed.widget({0, 0}, 1));
  const std::string dump = themed.harness.dump();
  EXPECT_NE(dump.find("pop_effect\nrect 0,182 300x18 #202020b3\ntext \"© test\" 4,184 292x14 #e0e0e0ff"), std::string::npos)
      << dump;
  // Without them, the white strip and dark grey text.
  MapFixture plain;
  plain.mount(plain.widget({0, 0}, 1));
  EXPECT_NE(plain.harness.dump().find("rect 0,182 300x18 #ffffffb3\ntext \"© test\" 4,184 292x14 #7c7c7cff"), std::string::npos) << plain.harness.dump();
}

TEST(MapView, AKeyframeFilterAnimationRunsOnTicksAndThenGivesWayToTheOwnFilter) {
  MapFixture f({300, 200},
               "@keyframes dusk { from { filter: brightness(0.5); } to { filter: brightness(0.9); } } "
               "MapView { animation-name: dusk; animation-duration: 1s; animation-timing-function: linear; "
               "filter: grayscale(1); }");
  f.use_atlas(nullptr);  // no tiles: nothing but the animation asks for frames
  auto& map = f.mount(f.widget({0, 0}, 1));
  const auto brightness = [&] {
    const auto filters = map.effective_filters();
    return filters && filters->size() == 1 && filters->front().kind == 4 ? filters->front().p[0] : -1.0f;
  };
  EXPECT_FLOAT_EQ(brightness(), 0.5f);
  EXPECT_TRUE(map.is_animating());
  EXPECT_TRUE(f.harness.tree.tick_animations(std::chrono::milliseconds(500)));
  f.harness.frame();
  EXPECT_NEAR(brightness(), 0.7f, 1e-3);
  EXPECT_NE(f.harness.dump().find("effect 9(0.7"), std::string::npos) << f.harness.dump();
  EXPECT_FALSE(f.harness.tree.tick_animations(std::chrono::milliseconds(600)));
  EXPECT_FALSE(map.is_animating());
  f.harness.frame();
  const auto filters = map.effective_filters();
  ASSERT_TRUE(filters);
  EXPECT_EQ(filters->front().kind, 1u);  // grayscale, the map's own
}

TEST(MapView, TheDarkFilterDarkensTheRenderedMap) {
  MapFixture f({120, 80}, kDarkSheet);
  f.use_atlas(nullptr);  // the light-blue background alone
  f.mount(f.widget({0, 0}, 1));
  const auto image = widgets::testing::render_frame(f.harness);
  if (!image) GTEST_SKIP() << "no EGL display";
  widgets::testing::write_png_if_asked(*image, "map_view_dark");
  const auto p = widgets::testing::pixel_at(*image, 60, 30);
  // Unfiltered the background is 173, 216, 230.
  EXPECT_LT(p[0] + p[1] + p[2], 400) << p[0] << "," << p[1] << "," << p[2];
  EXPECT_GT(p[2], p[0] + 40);  // the sea stays blue
}

TEST(MapView, AProviderHandleSwitchesTheProviderOfTheLiveMap) {
  MapFixture f({256, 256});
  f.put({0, 0, 0, 0});
  f.put({0, 0, 0, 3});
  auto widget = f.widget({0, 0}, 0);
  auto handle = std::make_shared<Guarded<TileProvider>>(widget.provider);
  widget.provider_handle = handle;
  f.mount(widget);
  const auto drawn_from = [&](const TileKey& key) {
    const auto images = f.images();
    return !images.empty() && std::all_of(images.begin(), images.end(), [&](const auto& image) {
      return image.uv == uv_of(f.slot(key));
    });
  };
  EXPECT_TRUE(drawn_from({0, 0, 0, 0}));
  EXPECT_TRUE(f.tick());  // a map with a handle keeps asking
  {
    auto provider = handle->lock();
    provider->id = 3;
    provider->attribution = "© other";
  }
  EXPECT_TRUE(f.tick());
  EXPECT_FALSE(f.atlas->lock()->get({0, 0, 0, 0}));
  f.harness.frame();
  EXPECT_TRUE(drawn_from({0, 0, 0, 3}));
  EXPECT_NE(f.harness.dump().find("© other"), std::string::npos);
  // The same id under another template is the same source.
  f.put({0, 0, 0, 0});
  handle->lock()->url_template = "http://127.0.0.1:9/elsewhere/{z}/{x}/{y}.png";
  EXPECT_TRUE(f.tick());
  EXPECT_TRUE(f.atlas->lock()->get({0, 0, 0, 3}));
}

struct CountingWaker : async_runtime::UiWaker {
  std::atomic<int> wakes{0};
  void wake() override { ++wakes; }
};

// The loop's wakes, counted while the test runs.
struct CountedWakes {
  std::shared_ptr<CountingWaker> waker = std::make_shared<CountingWaker>();
  CountedWakes() {
    async_runtime::drain_ui_tasks();
    async_runtime::set_ui_waker(waker);
  }
  ~CountedWakes() { async_runtime::clear_ui_waker(); }
  CountedWakes(const CountedWakes&) = delete;
  CountedWakes& operator=(const CountedWakes&) = delete;
  int count() const { return waker->wakes; }
};

TEST(MapView, AMapDrawsItsFetchedTilesWhenTheyComeEvenWhenAThreadDidNotStart) {
  const CountedWakes wakes;
  MapFixture f({256, 256});
  testing::TileServer server;
  server.serve({0, 0, 0, 0});
  bool refusing = true;
  std::function<void()> held;
  auto widget = f.widget({0, 0}, 0, server.url_template());
  widget.loader.start_thread = [&](std::function<void()> work) {
    if (refusing) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    held = std::move(work);
  };
  auto& map = f.mount(widget);
  // Each frame asks again, so the fetch starts once threads come back.
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_EQ(map.loader().in_flight(), 0u);
  refusing = false;
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  ASSERT_TRUE(held);
  EXPECT_EQ(map.loader().in_flight(), 1u);
  // A running fetch asks for no frames: its end wakes the loop, and that tick asks for the frame.
  EXPECT_FALSE(f.tick());
  EXPECT_FALSE(f.tick());
  async_runtime::drain_ui_tasks();
  const int before = wakes.count();
  held();
  EXPECT_GT(wakes.count(), before);
  EXPECT_EQ(map.loader().in_flight(), 0u);
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_FALSE(f.images().empty());
  EXPECT_FALSE(f.tick());
  EXPECT_EQ(server.tile_requests(), 1u);

  // A change that is never painted (the map hidden or scrolled away) asks for no frame: the frame
  // it came with would have painted it.
  EXPECT_TRUE(f.harness.send({InputEvent::MouseWheel{-40, 0, {100, 100}}}));
  EXPECT_FALSE(f.tick());
  EXPECT_FALSE(f.tick());
  async_runtime::drain_ui_tasks();
}

// A view with more tiles than fetches run at once is drawn whole by the frame after the last.
TEST(MapView, TilesThatEndTogetherAreDrawnByOneFrame) {
  MapFixture f({1024, 1024});
  testing::TileServer server;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) server.serve({x, y, 2, 0});
  auto& map = f.mount(f.widget({0, 0}, 2, server.url_template()));
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return map.loader().fetching() == 0; }));
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_EQ(f.harness.dump().find("256x256 #f3f3f3ff"), std::string::npos) << f.harness.dump();
  EXPECT_EQ(server.tile_requests(), 16u);
}

// Each frame of new tiles redraws the filters and blurs over the map: a tile that ends while
// others run waits for the last of them, or for the end of the window after the first.
TEST(MapView, ATileThatEndsWhileOthersRunWaitsForThemOrTheWindow) {
  const CountedWakes wakes;
  MapFixture f({256, 256});
  testing::TileServer server;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) server.serve({x, y, 1, 0});
  std::vector<std::function<void()>> held;
  auto widget = f.widget({0, 0}, 1, server.url_template());
  widget.loader.start_thread = [&](std::function<void()> work) { held.push_back(std::move(work)); };
  f.mount(widget);
  ASSERT_EQ(held.size(), 4u);
  const auto drawn = [&] {
    std::size_t resident = 0;
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) resident += f.atlas->lock()->get({x, y, 1, 0}).has_value();
    return resident;
  };
  held[0]();
  EXPECT_FALSE(f.tick());
  held[1]();
  EXPECT_FALSE(f.tick());
  f.clock->advance(std::chrono::milliseconds(50));
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_EQ(drawn(), 2u);
  held[2]();
  EXPECT_FALSE(f.tick());
  held[3]();
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_EQ(drawn(), 4u);
  async_runtime::drain_ui_tasks();
}

// A map the page keeps mounted in a hidden part (a closed window) is never painted: neither its
// mount nor the changes its page hands it ask for a frame, which would show nothing new. Shown,
// the frame that shows it asks for its tiles, and their arrival for the frame that draws them.
TEST(MapView, AMapInAHiddenPartOfThePageAsksForNoFramesUntilShown) {
  const CountedWakes wakes;
  MapFixture f({256, 256});
  testing::TileServer server;
  server.serve({0, 0, 0, 0});
  const signal::Signal<std::int64_t> shown(0);
  auto widget = f.widget({0, 0}, 0, server.url_template());
  const auto page = [&] { return containers::Column().child(containers::ShowIf(shown, 1, widget)); };
  f.harness.mount(page());
  f.harness.frame();
  EXPECT_FALSE(f.tick());
  widget.markers.push_back({.lat = 10, .lon = 10});
  f.harness.update(page());
  f.harness.frame();
  EXPECT_FALSE(f.tick());
  EXPECT_FALSE(f.tick());
  EXPECT_EQ(server.tile_requests(), 0u);

  shown.set(1);
  f.harness.frame();
  f.mounted = &f.harness.element<MapViewElement>(MapViewElement::TYPE_NAME);
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.mounted->loader().in_flight() == 0; }));
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_FALSE(f.images().empty());
  EXPECT_FALSE(f.tick());
  async_runtime::drain_ui_tasks();
}

TEST(MapView, AnIdleMapWakesItselfWhenAFailedTileIsDueAndAsksForItAgain) {
  const CountedWakes wakes;
  MapFixture f({256, 256});
  testing::TileServer server;
  const TileKey key{0, 0, 0, 0};
  server.serve_body(key, 500, "");
  auto& map = f.mount(f.widget({0, 0}, 0, server.url_template()));
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return map.loader().in_flight() == 0; }));
  f.tick();
  f.harness.frame();
  EXPECT_EQ(server.requests_for(key), 1u);

  // Waiting for the retry asks for no frames, and nothing paints the map in the meantime.
  EXPECT_FALSE(f.tick());
  EXPECT_FALSE(f.tick());
  async_runtime::drain_ui_tasks();
  const int before = wakes.count();
  f.clock->advance(std::chrono::seconds(4));
  EXPECT_EQ(wakes.count(), before);
  f.clock->advance(std::chrono::seconds(1));
  EXPECT_GT(wakes.count(), before);
  async_runtime::drain_ui_tasks();

  // The woken frame's tick finds the retry due and its paint asks the server again.
  server.serve(key);
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return server.requests_for(key) == 2; }));
}

TEST(MapView, AnIdleMapWakesItselfWhenASteadyMarkerIsDueToGo) {
  const CountedWakes wakes;
  MapFixture f({256, 256});
  f.put({0, 0, 0, 0});
  auto widget = f.widget({0, 0}, 0);
  const auto start = f.clock->now();
  widget.markers.push_back({.animation = std::chrono::milliseconds(500),
                            .added_at = start - std::chrono::seconds(3),
                            .removed_at = start + std::chrono::seconds(7)});
  f.mount(widget);
  f.tick();
  f.harness.frame();
  // Shown steadily: no frames are asked for until it goes.
  EXPECT_FALSE(f.tick());
  async_runtime::drain_ui_tasks();
  const int before = wakes.count();
  f.clock->advance(std::chrono::seconds(7));
  EXPECT_GT(wakes.count(), before);
  async_runtime::drain_ui_tasks();
  // The woken frame fades it out, and frames come until it is gone.
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  f.clock->advance(std::chrono::milliseconds(250));
  f.tick();
  f.harness.frame();
  f.clock->advance(std::chrono::seconds(1));
  f.tick();
  f.harness.frame();
  EXPECT_FALSE(f.tick());
}

// A fault's marker of 16 px, pulsing: its radius swings between 7.2 and 8.8 px every 1.5 s.
TEST(MapView, APulsingMarkerAsksForAFrameOnlyWhenItsDrawnRadiusChanges) {
  const CountedWakes wakes;
  MapFixture f({256, 256});
  f.put({0, 0, 0, 0});
  auto widget = f.widget({0, 0}, 0);
  // At the crest of its pulse, long after its grow-in: the radius barely moves there.
  widget.markers.push_back({.animation = std::chrono::milliseconds(500),
                            .added_at = f.clock->now() - std::chrono::milliseconds(3375),
                            .color = {1, 0, 0, 1},
                            .size = 16,
                            .pulse = true});
  f.mount(widget);
  f.tick();
  f.harness.frame();
  // 8.8 px to the nearest quarter pixel: what is drawn is the look, not the exact radius.
  EXPECT_NE(f.harness.dump().find("rect 119.25,119.25 17.5x17.5"), std::string::npos) << f.harness.dump();
  async_runtime::drain_ui_tasks();
  const int before = wakes.count();
  // A sixtieth of a second on, the drawn radius is the same: no frame is asked for.
  f.clock->advance(std::chrono::milliseconds(16));
  EXPECT_FALSE(f.tick());
  // Its radius falls below 8.625 px about 0.16 s past the crest: the wake comes then.
  f.clock->advance(std::chrono::milliseconds(100));
  EXPECT_EQ(wakes.count(), before);
  f.clock->advance(std::chrono::milliseconds(60));
  EXPECT_GT(wakes.count(), before);
  async_runtime::drain_ui_tasks();
  EXPECT_TRUE(f.tick());
  f.harness.frame();
  EXPECT_NE(f.harness.dump().find("rect 119.5,119.5 17x17"), std::string::npos) << f.harness.dump();
}

// A fault's marker of 16 px growing in or fading out over half a second: its look changes
// nearly every sixtieth of a second, but it draws only as often as the marker frame interval lets
// it, however often the loop ticks it.
TEST(MapView, AnAnimatedMarkerIsDrawnAtMostThirtyTimesASecondUntilItEnds) {
  struct Case {
    const char* name;
    bool fading;
    std::chrono::milliseconds tick_every;
    const char* last_drawn;
  };
  for (const Case& c : {Case{"grows in", false, std::chrono::milliseconds(16), "rect 120,120 16x16"},
                        Case{"grows in, ticked each millisecond", false, std::chrono::milliseconds(1), "rect 120,120 16x16"},
                        Case{"fades out, ticked each millisecond", true, std::chrono::milliseconds(1), "clip"}}) {
    SCOPED_TRACE(c.name);
    MapFixture f({256, 256});
    f.put({0, 0, 0, 0});
    auto widget = f.widget({0, 0}, 0);
    MapMarker marker{.animation = std::chrono::milliseconds(500), .color = {1, 0, 0, 1}, .size = 16};
    (c.fading ? marker.removed_at : marker.added_at) = f.clock->now();
    widget.markers.push_back(marker);
    f.mount(widget);
    std::string drawn = f.harness.dump();
    std::vector<MapMarker::Instant> changes;
    for (auto t = std::chrono::milliseconds(0); t < std::chrono::milliseconds(720); t += c.tick_every) {
      f.clock->advance(c.tick_every);
      async_runtime::drain_ui_tasks();
      if (!f.tick()) continue;
      f.harness.frame();
      if (f.harness.dump() != std::exchange(drawn, f.harness.dump())) changes.push_back(f.clock->now());
    }
    ASSERT_GE(changes.size(), 8u);
    EXPECT_LE(changes.size(), 16u);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], std::chrono::milliseconds(33)) << i;
    // Grown in: the full disc, as steady markers are drawn; faded out: no disc at all.
    EXPECT_NE(drawn.find(c.last_drawn), std::string::npos) << drawn;
    if (c.fading) {
      EXPECT_EQ(drawn.find("rect 1"), std::string::npos) << drawn;
    }
    EXPECT_FALSE(f.tick());
  }
}

}  // namespace
}  // namespace qelt2::widgets::map
