#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/gpu/testing/draw_harness.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::gpu::renderer {
namespace {

using namespace gpu::testing;

using render::display_list::Border;
using render::display_list::CornerRadii;
using render::display_list::DisplayList;
using render::display_list::LayerEffect;

constexpr std::uint32_t WIDTH = 320;
constexpr std::uint32_t HEIGHT = 240;

const Color PAGE = Color::from_hex("#f0f0f5");
const Color BLUE = Color::from_hex("#3366e6");
const Color HOVER = Color::from_hex("#ff8800");
const Color INK = Color::from_hex("#1a1a1a");

// A frame before (false) or after (true) one change.
using Paint = std::function<void(DisplayList&, bool)>;

// A page of boxes and labels that every case draws first.
void page(DisplayList& list) {
  list.push_rounded_rect({0, 0, WIDTH, HEIGHT}, PAGE, {});
  for (int i = 0; i < 24; ++i) {
    const float x = static_cast<float>(i % 6) * 26 + 2, y = static_cast<float>(i / 6) * 30 + 2;
    list.push_rounded_rect_bordered({x, y, 24, 26}, BLUE, CornerRadii::all(3), Border{INK, 1});
  }
  list.push_text("Meters", {4, 4, 60, 16}, INK, 12);
}

void hover_box(DisplayList& list, bool hovered, float x, float y) {
  list.push_rounded_rect({x, y, 24, 26}, hovered ? HOVER : BLUE, CornerRadii::all(3));
}

// Opens a layer of boxes under two colour changes in a row, as a dark map's tiles take.
void open_colour_filter(DisplayList& list) {
  LayerEffect colours{LayerEffect::LIST};
  colours.list = {{7, 0.8f}, {9, 1.4f}};
  list.push_effect(colours, {20, 30, 140, 90});
  list.push_rounded_rect({20, 30, 140, 90}, INK, CornerRadii::all(6));
  for (int i = 0; i < 4; ++i) list.push_rounded_rect({30 + i * 30.0f, 40, 24, 26}, PAGE, CornerRadii::all(3));
}

// A round marker `size` across, centred on (x, y), over the filtered map, which it closes.
void marker_over_filtered_map(DisplayList& list, float x, float y, float size) {
  open_colour_filter(list);
  list.push_rounded_rect({x - size / 2, y - size / 2, size, size}, HOVER, CornerRadii::all(size / 2));
  list.pop_effect();
}

// A map's tiles: the atlas fills its slots in order, and slot `n` lies at (n % 8, n / 8).
constexpr std::uint8_t MAP = 1;
const render::display_list::Rect TILE_PLACE{30, 40, 64, 64};
constexpr std::uint64_t TILE_SLOT = 3;

std::vector<std::uint8_t> tile_pixels(std::uint8_t red) {
  std::vector<std::uint8_t> rgba(TILE_BYTES);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = red;
    rgba[i + 1] = (i / 4 / TILE_SIZE) % 32 < 16 ? 40 : 200;
    rgba[i + 2] = 90;
    rgba[i + 3] = 255;
  }
  return rgba;
}

void push_tile(DisplayList& list, const render::display_list::Rect& place, std::uint64_t slot) {
  constexpr float SIDE = static_cast<float>(TILE_SIZE) / TILE_ATLAS_SIZE;
  const auto column = static_cast<float>(slot % 8), row = static_cast<float>(slot / 8);
  list.push_image(place, {column * SIDE, row * SIDE, SIDE, SIDE}, {1, 1, 1, 1}, 0);
}

// A dark map's filter over tiles in the first slots, with `TILE_PLACE` still free.
void open_tiled_map(DisplayList& list) {
  open_colour_filter(list);
  for (std::uint64_t slot = 0; slot < TILE_SLOT; ++slot) push_tile(list, {20 + 64.0f * static_cast<float>(slot), 120, 64, 64}, slot);
}

void insert_tiles(TileAtlas& atlas, std::uint8_t provider, std::size_t count, std::uint8_t red) {
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(atlas.insert({static_cast<std::int32_t>(i), 0, 4, provider}, tile_pixels(red)));
  }
}

// What the case does to the renderer's tile atlas before its first frame, and between its frames.
using AtlasChange = std::function<void(TileAtlas&)>;

struct Case {
  std::string name;
  Paint paint;
  std::uint32_t scale = 1;
  AtlasChange setup = [](TileAtlas&) {};
  AtlasChange between = [](TileAtlas&) {};
  // Where the changes lie, in the window's pixels: each redrawn part stays inside one of them.
  std::vector<Ink> changed_areas = {};
};

const Case CASES[] = {
    {"HoverOverABackdropBlur",
     [](DisplayList& list, bool changed) {
       page(list);
       hover_box(list, changed, 54, 32);
       list.push_effect({LayerEffect::BACKDROP_BLUR, 6}, {40, 20, 70, 60});
       list.push_rounded_rect({40, 20, 70, 60}, {1, 1, 1, 0.3f}, CornerRadii::all(8));
       list.pop_effect();
     }},
    {"HoverOverAWideBackdropBlurOnHalvedCopies",
     [](DisplayList& list, bool changed) {
       page(list);
       hover_box(list, changed, 80, 62);
       list.push_effect({LayerEffect::BACKDROP_BLUR, 28}, {60, 40, 80, 60});
       list.push_rounded_rect({60, 40, 80, 60}, {1, 1, 1, 0.3f}, CornerRadii::all(8));
       list.pop_effect();
     }},
    {"MarkerUnderAWideGlassOverADarkFilteredMap",
     [](DisplayList& list, bool changed) {
       page(list);
       marker_over_filtered_map(list, 60, 60, changed ? 17 : 16);
       list.push_effect({LayerEffect::BACKDROP_BLUR, 14}, {10, 10, 290, 130});
       list.push_rounded_rect({10, 10, 290, 130}, {0, 0, 0, 0.35f}, CornerRadii::all(14));
       list.pop_effect();
     },
     // The disc, and the glass around it as far as its blur reads: not the rest of the glass.
     1,
     [](TileAtlas&) {},
     [](TileAtlas&) {},
     {Ink{10, 10, 108, 108}}},
    // At the edge of two glasses on reduced copies, the box's edge lies inside a block of texels.
    {"HoverAtOddPixelsBesideWideGlassesOnReducedCopies",
     [](DisplayList& list, bool changed) {
       page(list);
       list.push_rounded_rect({59.5f, 101.25f, 10, 15}, changed ? INK : PAGE, {});
       list.push_effect({LayerEffect::BACKDROP_BLUR, 14}, {60, 15, 240, 90});
       list.push_rounded_rect({60, 15, 240, 90}, {0, 0, 0, 0.35f}, CornerRadii::all(14));
       list.pop_effect();
       list.push_effect({LayerEffect::BACKDROP_BLUR, 28}, {60, 110, 240, 120});
       list.push_rounded_rect({60, 110, 240, 120}, {1, 1, 1, 0.3f}, CornerRadii::all(8));
       list.pop_effect();
     }},
    {"CaretBlinkBesideAShadow",
     [](DisplayList& list, bool changed) {
       page(list);
       list.push_box_shadow({20, 70, 90, 22}, {0, 0, 0, 0.5f}, CornerRadii::all(4), 0, 2, 8, false);
       list.push_rounded_rect_bordered({20, 70, 90, 22}, {1, 1, 1, 1}, CornerRadii::all(4), Border{INK, 1});
       list.push_text("1234", {24, 72, 80, 18}, INK, 12);
       if (changed) list.push_caret("1234", 2, 400, INK, 24, 74, 14, 12, std::nullopt);
     }},
    {"TypingMovesTheCaret",
     [](DisplayList& list, bool changed) {
       page(list);
       list.push_rounded_rect_bordered({20, 70, 90, 22}, {1, 1, 1, 1}, CornerRadii::all(4), Border{INK, 1});
       const std::string text = changed ? "12345" : "1234";
       list.push_text(text, {24, 72, 80, 18}, INK, 12);
       list.push_caret(text, text.size(), 400, INK, 24, 74, 14, 12, std::nullopt);
     }},
    {"HoverInsideABlurredLayer",
     [](DisplayList& list, bool changed) {
       page(list);
       list.push_effect({LayerEffect::BLUR, 3}, {28, 32, 80, 60});
       hover_box(list, changed, 54, 62);
       list.pop_effect();
     }},
    {"HoverInsideAColourFilteredLayer",
     [](DisplayList& list, bool changed) {
       page(list);
       open_colour_filter(list);
       hover_box(list, changed, 60, 80);
       list.pop_effect();
     }},
    {"HoverAcrossAColourFilteredLayersEdge",
     [](DisplayList& list, bool changed) {
       page(list);
       open_colour_filter(list);
       list.pop_effect();
       hover_box(list, changed, 150, 80);
     }},
    {"TooltipOverAShadowedCard",
     [](DisplayList& list, bool changed) {
       page(list);
       list.push_box_shadow({30, 40, 60, 40}, {0, 0, 0, 0.5f}, CornerRadii::all(6), 0, 3, 10, false);
       list.push_rounded_rect({30, 40, 60, 40}, {1, 1, 1, 1}, CornerRadii::all(6));
       if (!changed) return;
       list.push_layer();
       list.push_box_shadow({70, 70, 50, 18}, {0, 0, 0, 0.4f}, CornerRadii::all(4), 0, 2, 6, false);
       list.push_rounded_rect({70, 70, 50, 18}, INK, CornerRadii::all(4));
       list.push_text("Water", {74, 70, 44, 18}, {1, 1, 1, 1}, 11);
       list.pop_layer();
     }},
    {"PulsingMarkerOverADarkFilteredMap",
     [](DisplayList& list, bool changed) {
       page(list);
       marker_over_filtered_map(list, 90, 75, changed ? 22 : 20);
     },
     // The larger disc and the two pixels its smoothed edge may reach.
     1,
     [](TileAtlas&) {},
     [](TileAtlas&) {},
     {Ink{77, 62, 103, 88}}},
    {"AValueAndAMarkerFarApartAreRedrawnEachInItsOwnPart",
     [](DisplayList& list, bool changed) {
       page(list);
       list.push_text(changed ? "21" : "20", {250, 200, 40, 16}, INK, 12);
       open_colour_filter(list);
       const float size = changed ? 17 : 16;
       list.push_rounded_rect({40 - size / 2, 100 - size / 2, size, size}, HOVER, CornerRadii::all(size / 2));
       list.pop_effect();
     },
     // The larger disc with its smoothed edge, and the value's digits.
     1,
     [](TileAtlas&) {},
     [](TileAtlas&) {},
     {Ink{29, 89, 52, 112}, Ink{248, 198, 292, 218}}},
    {"LateTileOverADarkFilteredMap",
     [](DisplayList& list, bool changed) {
       page(list);
       open_tiled_map(list);
       if (changed)
         push_tile(list, TILE_PLACE, TILE_SLOT);
       else
         list.push_rounded_rect(TILE_PLACE, PAGE, {});
       list.pop_effect();
     },
     1,
     [](TileAtlas& atlas) { insert_tiles(atlas, MAP, TILE_SLOT, 20); },
     [](TileAtlas& atlas) {
       ASSERT_EQ(atlas.insert({9, 9, 4, MAP}, tile_pixels(250))->index, TILE_SLOT);
     },
     // The tile's square and the pixel around it.
     {Ink{29, 39, 95, 105}}},
    {"TileTakingAFreedSlotUnderTheSameSquare",
     [](DisplayList& list, bool) {
       page(list);
       open_tiled_map(list);
       push_tile(list, TILE_PLACE, TILE_SLOT);
       list.pop_effect();
     },
     1,
     [](TileAtlas& atlas) {
       insert_tiles(atlas, MAP, TILE_SLOT, 20);
       ASSERT_EQ(atlas.insert({9, 9, 4, MAP + 1}, tile_pixels(120))->index, TILE_SLOT);
     },
     // Another source's tile takes the freed slot: the same quad samples other texels.
     [](TileAtlas& atlas) {
       atlas.remove_provider(MAP + 1);
       ASSERT_EQ(atlas.insert({9, 9, 4, MAP + 2}, tile_pixels(250))->index, TILE_SLOT);
     }},
    {"HoverOnAScaledWindow",
     [](DisplayList& list, bool changed) {
       page(list);
       hover_box(list, changed, 54.5f, 32.25f);
     },
     2},
};

// A renderer over an offscreen window of the case's size.
struct Window {
  Window(GlHarness& h, std::uint32_t scale)
      : device(*h.device),
        renderer(device, TEST_FORMAT, WIDTH * scale, HEIGHT * scale, WIDTH, HEIGHT, std::nullopt),
        surface(device, {WIDTH * scale, HEIGHT * scale}, TEST_FORMAT) {}
  // The case's tile atlas state before its first frame, or (`changed`) after its change.
  void fill_atlas(const Case& c, bool changed) {
    renderer.init_tile_atlas();
    auto atlas = renderer.tile_atlas()->lock();
    c.setup(*atlas);
    if (changed) c.between(*atlas);
  }
  RgbaImage render(const Paint& paint, bool changed) {
    DisplayList list;
    list.clear();
    list.set_viewport(WIDTH, HEIGHT);
    paint(list, changed);
    renderer.render(device, surface, list, {1, 1, 1, 1});
    const auto size = surface.texture()->desc.size;
    return {size.width, size.height, device.read_texture(*surface.texture())};
  }
  // The frame drawn whole through the scene, as every frame after the window's first is.
  RgbaImage full_redraw(const Paint& paint, bool changed) {
    render(paint, changed);
    renderer.redraw_all();
    return render(paint, changed);
  }
  Device& device;
  Renderer renderer;
  OffscreenSurface surface;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PartialRedraw : public ::testing::TestWithParam<Case> {};

TEST_P(PartialRedraw, EqualsAFullRedrawOfTheChangedFrame) {
  QELT_REQUIRE_GL(h);
  text::testing::pin_packaged_fonts();
  const Case& c = GetParam();
  Window partial(*h, c.scale);
  partial.fill_atlas(c, false);
  partial.render(c.paint, false);
  c.between(*partial.renderer.tile_atlas()->lock());
  const RgbaImage after = partial.render(c.paint, true);
  // Only part of the window was drawn again, else this compares two full redraws.
  const Ink damage = partial.renderer.last_damage();
  EXPECT_FALSE(damage.empty());
  EXPECT_LT(ink_area(damage), ink_area(Ink::whole({WIDTH * c.scale, HEIGHT * c.scale})));
  if (!c.changed_areas.empty()) {
    EXPECT_EQ(partial.renderer.last_damage_parts().parts().size(), c.changed_areas.size()) << c.name;
    for (const Ink& part : partial.renderer.last_damage_parts().parts()) {
      const bool inside = std::any_of(c.changed_areas.begin(), c.changed_areas.end(),
                                      [&](const Ink& area) { return part.united(area) == area; });
      EXPECT_TRUE(inside) << c.name << " redrew " << part.x0 << "," << part.y0 << " to " << part.x1 << "," << part.y1;
    }
  }
  Window full(*h, c.scale);
  full.fill_atlas(c, true);
  const RgbaImage expected = full.full_redraw(c.paint, true);
  ASSERT_EQ(after.pixels.size(), expected.pixels.size());
  std::size_t off = 0;
  for (std::size_t i = 0; i < after.pixels.size(); ++i) off += after.pixels[i] != expected.pixels[i];
  EXPECT_EQ(off, 0u) << c.name << ": " << off << " channels differ";
  // Changed back, the frame is the first one again.
  Window fresh(*h, c.scale);
  fresh.fill_atlas(c, true);
  EXPECT_EQ(partial.render(c.paint, false).pixels, fresh.full_redraw(c.paint, false).pixels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PartialRedraw, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qelt2::gpu::renderer
