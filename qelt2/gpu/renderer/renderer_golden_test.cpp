#include <gtest/gtest.h>

#include "qelt2/core/testing/log_capture.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/gpu/testing/draw_harness.h"
#include "qelt2/gpu/testing/gl_call_counts.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::gpu::renderer {
namespace {

using namespace gpu::testing;

using render::display_list::Border;
using render::display_list::CornerRadii;
using render::display_list::DisplayList;
using render::display_list::LayerEffect;

// Frames of a 64 × 64 logical window at `scale`, read back from an offscreen surface.
struct Frames {
  explicit Frames(GlHarness& h, std::uint32_t scale = 1)
      : fonts((text::testing::pin_packaged_fonts(), 0)),
        device(*h.device),
        renderer(device, TEST_FORMAT, 64 * scale, 64 * scale, 64, 64, std::nullopt),
        surface(device, {64 * scale, 64 * scale}, TEST_FORMAT) {
    list.clear();
    list.set_viewport(64, 64);
  }
  RgbaImage render(std::array<float, 4> clear = {1, 1, 1, 1}) {
    renderer.render(device, surface, list, clear);
    const auto size = surface.texture()->desc.size;
    return {size.width, size.height, device.read_texture(*surface.texture())};
  }
  int fonts;  // pinned before the renderer's glyph atlas looks for them
  Device& device;
  Renderer renderer;
  OffscreenSurface surface;
  DisplayList list;
};

const Color GREY = Color::from_hex("#808080");
const Color BLUE = Color::from_hex("#3366e6");
const Color RED = Color::from_hex("#ff0000");

TEST(RendererGolden, ShapesOfOneFrame) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  f.list.push_box_shadow({8, 8, 28, 20}, {0, 0, 0, 0.6f}, CornerRadii::all(4), 2, 2, 6, false);
  f.list.push_rounded_rect_bordered({8, 8, 28, 20}, BLUE, CornerRadii::all(4), Border{RED, 2});
  f.list.push_rounded_rect({40, 8, 16, 16}, GREY, {});
  f.list.push_outline({40, 30, 16, 16}, Color::from_hex("#008000"), CornerRadii::all(4), 2, 0);
  f.list.push_box_shadow({8, 34, 24, 22}, {0, 0, 0, 0.8f}, CornerRadii::all(3), 3, 3, 6, true);
  f.list.push_polyline({{6, 60}, {30, 40}, {58, 60}}, Color::from_hex("#1a1a1a"), 2);
  const auto image = f.render();
  EXPECT_EQ(pixel(image, 48, 16), (std::array<int, 4>{128, 128, 128, 255}));
  EXPECT_EQ(pixel(image, 22, 18), (std::array<int, 4>{51, 102, 230, 255}));
  EXPECT_EQ(pixel(image, 22, 9)[0], 255);  // the red border
  EXPECT_EQ(pixel(image, 22, 9)[1], 0);
  EXPECT_EQ(pixel(image, 62, 2), (std::array<int, 4>{255, 255, 255, 255}));
  expect_golden("frame_shapes", image);
}

// A frame's draws set in GL only what differs from the draw before, and make no buffers.
TEST(RendererGolden, AFramesDrawsSetOnlyTheGlStateThatChanges) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  // Boxes each in a clip of its own: a draw each, all with one program; then text.
  constexpr int BOXES = 12;
  for (int i = 0; i < BOXES; ++i) {
    f.list.push_clip({i * 5.0f, 0, 5, 40});
    f.list.push_rounded_rect({i * 5.0f, 10, 4, 30}, BLUE, {});
    f.list.pop_clip();
  }
  f.list.push_text("ab", {2, 44, 40, 16}, RED, 12);
  f.render();
  f.render();
  f.renderer.redraw_all();
  {
    GlCallCounts counts;
    f.renderer.render(f.device, f.surface, f.list, {1, 1, 1, 1});
    EXPECT_EQ(GlCallCounts::DrawElements::calls, BOXES + 1u);
    EXPECT_EQ(GlCallCounts::GenBuffers::calls, 0u);
    // The boxes' program, the text's, and the copy onto the window.
    EXPECT_EQ(GlCallCounts::UseProgram::calls, 3u);
    EXPECT_EQ(GlCallCounts::BlendFunc::calls, 1u);  // both draw with the same blending
    EXPECT_LE(GlCallCounts::BindTexture::calls, 2u);  // the glyph atlas, the scene read by the copy
    EXPECT_LE(GlCallCounts::BindSampler::calls, 2u);
    EXPECT_LE(GlCallCounts::BindVertexArray::calls, 2u);
    // The scene's pass, the copy, and the window's own framebuffer at the end.
    EXPECT_LE(GlCallCounts::BindFramebuffer::calls, 3u);
  }
  const auto image = f.render();
  EXPECT_EQ(pixel(image, 7, 20), (std::array<int, 4>{51, 102, 230, 255}));
  EXPECT_EQ(pixel(image, 9, 20), (std::array<int, 4>{255, 255, 255, 255}));  // between two boxes
}

TEST(RendererGolden, StyleColoursReadBackAsTheirBytesThroughALayer) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  EXPECT_EQ(pixel(f.render(linear("#336699")), 5, 5), (std::array<int, 4>{0x33, 0x66, 0x99, 255}));
  f.list.push_effect({LayerEffect::BLUR, 2}, {0, 0, 64, 64});
  f.list.push_rounded_rect({0, 0, 64, 64}, GREY, {});
  f.list.pop_effect();
  EXPECT_EQ(pixel(f.render(), 32, 32), (std::array<int, 4>{128, 128, 128, 255}));
  EXPECT_EQ(f.renderer.scene_texture()->desc.format, TextureFormat::Rgba8UnormSrgb);
}

TEST(RendererGolden, EffectRegions) {
  QELT_REQUIRE_GL(h);
  qelt2::testing::LogCapture gl_errors("qelt2::gpu::gl");
  Frames f(*h);
  f.list.push_rounded_rect({0, 0, 64, 32}, RED, {});
  f.list.push_rounded_rect({0, 32, 64, 32}, BLUE, {});
  // Grayscale over the top left, blur over the top right, a backdrop blur below.
  f.list.push_effect({5, 1}, {0, 0, 32, 32});
  f.list.push_rounded_rect({4, 4, 24, 24}, {0, 0.8f, 0, 1}, CornerRadii::all(6));
  f.list.pop_effect();
  f.list.push_effect({LayerEffect::BLUR, 4}, {32, 0, 32, 32});
  f.list.push_rounded_rect({40, 8, 16, 16}, {1, 1, 0, 1}, {});
  f.list.pop_effect();
  f.list.push_effect({LayerEffect::BACKDROP_BLUR, 6}, {16, 24, 32, 16});
  f.list.push_rounded_rect({16, 24, 32, 16}, {1, 1, 1, 0.3f}, {});
  f.list.pop_effect();
  const auto image = f.render();
  const auto grey = pixel(image, 16, 16);
  EXPECT_EQ(grey[0], grey[1]);  // the green square turned grey
  EXPECT_EQ(grey[1], grey[2]);
  EXPECT_EQ(pixel(image, 2, 2), (std::array<int, 4>{255, 0, 0, 255}));  // outside the square, untouched
  EXPECT_EQ(pixel(image, 48, 16)[1], 255);  // the yellow square keeps its middle
  EXPECT_GT(pixel(image, 41, 16)[1], 100);  // and its edge is soft
  EXPECT_LT(pixel(image, 41, 16)[1], 250);
  // Above the seam the blurred backdrop mixes in the blue below; the white veil alone would
  // give (255, 149, 149).
  EXPECT_GT(pixel(image, 32, 31)[2], 100);
  EXPECT_LT(pixel(image, 32, 31)[0], 230);
  expect_golden("frame_effects", image);
  EXPECT_TRUE(gl_errors.messages().empty());
}

TEST(RendererGolden, TranslucentContentLooksTheSameInsideARegion) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  f.list.push_rounded_rect({0, 0, 64, 64}, RED, {});
  f.list.push_rounded_rect({4, 4, 24, 24}, {1, 1, 1, 0.3f}, CornerRadii::all(6));
  f.list.push_effect({3}, {32, 0, 32, 64});  // composited as it is
  f.list.push_rounded_rect({36, 4, 24, 24}, {1, 1, 1, 0.3f}, CornerRadii::all(6));
  f.list.pop_effect();
  const auto image = f.render();
  EXPECT_EQ(pixel(image, 16, 16), (std::array<int, 4>{255, 149, 149, 255}));  // mixed in linear light
  for (std::uint32_t y = 0; y < 32; ++y) {
    for (std::uint32_t x = 0; x < 32; ++x) {
      const auto outside = pixel(image, x, y), inside = pixel(image, x + 32, y);
      for (int c = 0; c < 4; ++c) ASSERT_NEAR(outside[c], inside[c], 1) << x << "," << y;
    }
  }
}

TEST(RendererGolden, GlowAddsAndNestedRegionsComposite) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  f.list.push_effect({LayerEffect::GLOW, 4}, {8, 8, 48, 48});
  f.list.push_rounded_rect({16, 16, 32, 32}, {0.2f, 0.4f, 1, 1}, CornerRadii::all(8));
  f.list.push_effect({7, 1}, {24, 24, 16, 16});  // invert inside the glowing layer
  f.list.push_rounded_rect({24, 24, 16, 16}, {1, 1, 1, 1}, {});
  f.list.pop_effect();
  f.list.pop_effect();
  const auto image = f.render(linear("#1a1a1a"));
  EXPECT_EQ(pixel(image, 32, 32)[0], 26);  // inverted white is black over the dark background
  EXPECT_GT(pixel(image, 15, 32)[2], 26);  // glow just outside the shape
  expect_golden("frame_glow_nested", image);
}

// Red and blue columns crossed by green rows, whose blur shows how far and how evenly it mixes.
void stripes(DisplayList& list) {
  for (int i = 0; i < 8; ++i) {
    const float at = static_cast<float>(i) * 8;
    list.push_rounded_rect({at, 0, 4, 64}, i % 2 == 0 ? RED : BLUE, {});
    list.push_rounded_rect({0, at, 64, 3}, {0, 0.6f, 0.2f, 1}, {});
  }
}

// Blur and post-process passes only cover the pixels their region can reach; the golden was
// drawn with every pass over the whole window, at full size. The backdrop's radius-12 blur now
// runs on a halved copy, which may stray from it by 8 of 255 in a channel; all else matches.
TEST(RendererGolden, EffectPassesLimitedToTheirRegionsDrawTheWholeWindowResult) {
  QELT_REQUIRE_GL(h);
  Frames f(*h, 2);
  stripes(f.list);
  // A backdrop blur against the window's corner, where the blur clamps at the edge.
  f.list.push_effect({LayerEffect::BACKDROP_BLUR, 12}, {0, 0, 26, 18});
  f.list.push_rounded_rect({0, 0, 26, 18}, {1, 1, 1, 0.25f}, CornerRadii::all(4));
  f.list.pop_effect();
  // A blur whose content reaches past its bounds, holding a nested colour effect and text.
  f.list.push_effect({LayerEffect::BLUR, 5}, {36, 4, 20, 20});
  f.list.push_rounded_rect({32, 2, 20, 14}, {1, 1, 0, 1}, CornerRadii::all(3));
  f.list.push_effect({5, 1}, {40, 10, 12, 12});
  f.list.push_text("Ag", {40, 10, 20, 14}, {0, 0.8f, 0, 1}, 12);
  f.list.pop_effect();
  f.list.pop_effect();
  f.list.push_effect({LayerEffect::GLOW, 4}, {8, 36, 20, 20});
  f.list.push_rounded_rect({12, 40, 12, 12}, {0.2f, 0.4f, 1, 1}, CornerRadii::all(6));
  f.list.pop_effect();
  // A sepia region and a swirl, which moves pixels from anywhere in its layer.
  f.list.push_effect({6, 1}, {30, 30, 14, 14});
  f.list.push_rounded_rect({30, 30, 14, 14}, {0.3f, 0.9f, 0.9f, 1}, {});
  f.list.pop_effect();
  f.list.push_effect({20, 3.14f, 0.6f}, {44, 40, 18, 18});
  f.list.push_rounded_rect({46, 42, 8, 14}, {1, 0.5f, 0, 1}, {});
  f.list.pop_effect();
  LayerEffect chain{LayerEffect::LIST};
  chain.list = {{LayerEffect::BLUR, 3}, {9, 1.6f}};
  f.list.push_effect(chain, {4, 22, 24, 10});
  f.list.push_rounded_rect({6, 24, 20, 6}, {1, 1, 1, 0.8f}, {});
  f.list.pop_effect();
  expect_golden("frame_effects_limited", f.render(), 8);
}

// A wide backdrop blur runs on a copy reduced to a half (from 12 pixels) or a quarter (from
// 24); the golden was drawn with both blurs at full size, and the reduced copies may stray
// from it by 2 of 255 in a channel.
TEST(RendererGolden, WideBackdropBlursOnReducedCopiesLookLikeTheFullSizeBlur) {
  QELT_REQUIRE_GL(h);
  Frames f(*h, 2);
  stripes(f.list);
  f.list.push_effect({LayerEffect::BACKDROP_BLUR, 16}, {4, 6, 22, 52});
  f.list.push_rounded_rect({4, 6, 22, 52}, {1, 1, 1, 0.25f}, CornerRadii::all(4));
  f.list.pop_effect();
  f.list.push_effect({LayerEffect::BACKDROP_BLUR, 28}, {34, 6, 26, 52});
  f.list.push_rounded_rect({34, 6, 26, 52}, {1, 1, 1, 0.25f}, CornerRadii::all(4));
  f.list.pop_effect();
  expect_golden("frame_backdrop_wide", f.render(), 2);
}

TEST(RendererGolden, TextFromTheGlyphAtlas) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  f.list.push_text("Ag", {4, 4, 56, 24}, {0, 0, 0, 1}, 20);
  f.list.push_text("12", {4, 34, 56, 24}, Color::from_hex("#cc1a1a"), 16);
  const auto image = f.render();
  int dark = 0;
  for (std::uint32_t y = 4; y < 28; ++y) {
    for (std::uint32_t x = 4; x < 60; ++x) dark += pixel(image, x, y)[0] < 64;
  }
  EXPECT_GT(dark, 40);  // the glyphs reached the atlas texture and were drawn
  EXPECT_EQ(pixel(image, 62, 62), (std::array<int, 4>{255, 255, 255, 255}));
  expect_golden("frame_text", image, 8);
}

// The atlas texture starts with the page's top rows and grows as shelves fill: glyphs drawn
// before the growth and glyphs placed below the first rows look as on a whole page.
TEST(RendererGolden, GlyphsDrawTheSameAfterTheAtlasTextureGrows) {
  QELT_REQUIRE_GL(h);
  const auto two_lines = [](DisplayList& list) {
    list.push_text("Ag", {4, 4, 56, 24}, {0, 0, 0, 1}, 20);
    list.push_text("12", {4, 34, 56, 24}, Color::from_hex("#cc1a1a"), 16);
  };
  Frames whole(*h);
  two_lines(whole.list);
  const auto expected = whole.render();

  Frames grown(*h);
  grown.list.push_text("12", {4, 34, 56, 24}, Color::from_hex("#cc1a1a"), 16);
  grown.render();
  {
    auto atlas = grown.renderer.font_atlas()->lock();
    for (std::uint16_t px = 60; atlas->used_rows() < 700; px += 4) {
      for (char32_t c = U'A'; c <= U'Z'; ++c) atlas->glyph_for_char(c, px);
    }
  }
  grown.list.clear();
  grown.list.set_viewport(64, 64);
  two_lines(grown.list);
  const auto image = grown.render();
  EXPECT_EQ(image.pixels, expected.pixels);
}

TEST(RendererGolden, ImagesKeepTheirPixelValues) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  // 2 × 2: grey 128, red, green, blue; drawn at 16 × 16 per texel with linear filtering.
  const auto pixels = std::make_shared<const std::vector<std::uint8_t>>(
      std::vector<std::uint8_t>{128, 128, 128, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255});
  const auto id = f.renderer.image_store()->lock()->request(ImageSource::Rgba{"quad", pixels, 2, 2}).first;
  f.list.push_image({16, 16, 32, 32}, {0, 0, 1, 1}, {1, 1, 1, 1}, id);
  f.list.push_image({0, 0, 12, 12}, {0, 0, 0.5f, 0.5f}, {1, 1, 1, 0.5f}, id);  // the grey texel, half tinted
  const auto image = f.render();
  EXPECT_EQ(pixel(image, 17, 17), (std::array<int, 4>{128, 128, 128, 255}));
  EXPECT_EQ(pixel(image, 46, 17), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 46, 46), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_NEAR(pixel(image, 3, 3)[0], 205, 2);  // 128 at half alpha over white, mixed in linear light
  expect_golden("frame_image", image);
}

TEST(RendererGolden, SeventyRoundedClipsAllKeepTheirCorners) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  for (int i = 0; i < 70; ++i) {
    const float x = static_cast<float>(i % 10) * 6, y = static_cast<float>(i / 10) * 9;
    f.list.push_clip_rounded({x, y, 6, 9}, CornerRadii::all(3));
    f.list.push_rounded_rect({x, y, 6, 9}, BLUE, {});
    f.list.pop_clip();
  }
  const auto image = f.render();
  // The 70th clip, at (54, 54), masks its corner as the first one does.
  EXPECT_EQ(pixel(image, 54, 54), pixel(image, 0, 0));
  EXPECT_GT(pixel(image, 54, 54)[0], 200);
  EXPECT_EQ(pixel(image, 57, 58), (std::array<int, 4>{51, 102, 230, 255}));
  expect_golden("frame_seventy_clips", image);
}

TEST(RendererGolden, ScaleTwoDrawsAtPhysicalResolution) {
  QELT_REQUIRE_GL(h);
  Frames f(*h, 2);
  f.list.push_clip({8, 8, 20, 20});
  f.list.push_rounded_rect({0, 0, 64, 64}, RED, CornerRadii::all(8));
  f.list.pop_clip();
  const auto image = f.render();
  EXPECT_EQ(image.width, 128u);
  EXPECT_EQ(pixel(image, 16, 16), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 15, 16), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(image, 55, 55), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 56, 55), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(RendererGolden, ABoxOverTheWholeSceneDrawnAsTheClearKeepsItsBytes) {
  QELT_REQUIRE_GL(h);
  Frames f(*h);
  for (const Color& color : {GREY, BLUE, Color{0.95f, 0.95f, 0.97f, 1}, Color{0.2f, 0.4f, 0.9f, 1}}) {
    f.list.clear();
    f.list.push_rounded_rect({0, 0, 64, 64}, color, {});
    const auto cleared = f.render();
    f.list.clear();
    f.list.push_rounded_rect({0, 0, 64, 63}, color, {});  // short of the scene: drawn as a box
    const auto drawn = f.render();
    EXPECT_EQ(pixel(cleared, 5, 5), pixel(drawn, 5, 5));
    EXPECT_EQ(pixel(cleared, 60, 62), pixel(drawn, 60, 62));
  }
}

}  // namespace
}  // namespace qelt2::gpu::renderer
