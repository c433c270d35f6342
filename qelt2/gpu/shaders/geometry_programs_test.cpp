/*
 * Draws small scenes with the renderer's geometry programs into a 64 × 64 target and checks chosen
 * pixels, in many cases along with a stored golden image. A test fills in quads, hands them to
 * draw_geometry with a pipeline and reads the image that comes back. The data and data2 slots of a
 * quad select a program's mode and carry its sizes, so the helpers here encode them by hand. The
 * last two tests compare builds: square programs against rounded ones byte for byte, and the ES
 * device against golden images.
 */
#include <gtest/gtest.h>

#include "qelt2/gpu/renderer/blur_taps.h"
#include "qelt2/gpu/testing/draw_harness.h"
#include "qelt2/text/font_atlas.h"

namespace qelt2::gpu::renderer {
namespace {

using render::batcher::SHADOW_QUAD;
using namespace gpu::testing;

constexpr Extent SIZE{64, 64};
constexpr ColorValue WHITE{1, 1, 1, 1};

// Packs three channels of 0 to 255 into one float, red highest: packed(255, 0, 0) is 255 × 65536 =
// 16711680. The largest result, 16777215, is below 2^24, so a float holds each packed colour
// exactly.
float packed(int r, int g, int b) { return static_cast<float>(r * 65536 + g * 256 + b); }

// data2 of a rect with an explicit size and a border alpha of 255.
Quad sized_rect(float x, float y, float w, float h, std::array<float, 4> color, float radius, float border,
                float border_color) {
  Quad q{x, y, w, h, color};
  // A rounded rect is drawn on a quad one pixel larger on each side, which leaves room for the
  // softened edge outside the shape. Square rects keep their exact size.
  const float margin = radius > 0.5f ? 1.0f : 0.0f;
  q.x -= margin;
  q.y -= margin;
  q.w += 2 * margin;
  q.h += 2 * margin;
  // The coordinates are stretched with the quad, so 0 to 1 still spans the rect itself. With w =
  // 48 and a margin of 1, u runs from -1/48 to 49/48. Both w and h must be non-zero, as they
  // divide here.
  q.u0 = -margin / w;
  q.v0 = -margin / h;
  q.u1 = 1 + margin / w;
  q.v1 = 1 + margin / h;
  for (float& r : q.data) r = radius;
  q.data2[0] = border;
  // A rect without a border gets colour 0, whatever border_color the caller passed.
  q.data2[1] = border > 0 ? border_color : 0;
  q.data2[2] = w;
  // Height and alpha share one slot: a height of 48 gives 48 × 256 + 255 = 12543. The alpha must
  // stay below 256 or it would spill into the height.
  q.data2[3] = h * 256 + 255;
  return q;
}

// A 2 × 2 atlas: opaque white, transparent, half-covered red, opaque green.
std::shared_ptr<Texture> small_atlas(Device& device) {
  auto atlas = device.create_texture({"Font Atlas", {2, 2}, TEST_FORMAT, TextureUsage::TextureBinding |
                                                                             TextureUsage::CopyDst});
  const std::vector<std::uint8_t> texels{255, 255, 255, 255, 255, 255, 255, 0, 255, 0, 0, 128, 0, 255, 0, 255};
  device.write_texture(*atlas, std::as_bytes(std::span(texels)));
  return atlas;
}

TEST(GeometryPrograms, StyleGreyFillReadsBackAsItsByte) {
  QELT_REQUIRE_GL(h);
  // The style colour is converted to linear light here, and reading back 128 shows that the target
  // encodes it again without drift. The quad covers pixels 8 to 55 on both axes, so (4, 4) shows
  // the clear colour.
  const Quad grey{8, 8, 48, 48, linear("#808080")};
  const auto image = draw_geometry(*h, {h->pipelines->geometry.rect, {grey}}, SIZE, WHITE);
  EXPECT_EQ(pixel(image, 32, 32), (std::array<int, 4>{128, 128, 128, 255}));
  EXPECT_EQ(pixel(image, 4, 4), (std::array<int, 4>{255, 255, 255, 255}));
  // The quad's top edge is at row 8 counted from the top: the image is not upside down.
  EXPECT_EQ(pixel(image, 32, 7)[0], 255);
  EXPECT_EQ(pixel(image, 32, 8)[0], 128);
  expect_golden("rect_plain", image);
}

TEST(GeometryPrograms, ScissorCountsRowsFromTheTop) {
  QELT_REQUIRE_GL(h);
  GeometryDraw draw{h->pipelines->geometry.rect, {{0, 0, 64, 64, {1, 0, 0, 1}}}};
  // Columns 4 to 23 and rows 10 to 15 are open. The quad fills the whole target, so only the
  // scissor can leave white. Counted from the bottom, the same rectangle would open rows 48 to 53
  // and the first probe would fail.
  draw.scissor = ScissorRect{4, 10, 20, 6};
  const auto image = draw_geometry(*h, draw, SIZE, WHITE);
  EXPECT_EQ(pixel(image, 5, 10), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 5, 9), (std::array<int, 4>{255, 255, 255, 255}));
  // The last pixel inside the scissor; the two probes after it are one column and one row too far.
  EXPECT_EQ(pixel(image, 23, 15), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 24, 15), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(image, 5, 16), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(GeometryPrograms, RectModes) {
  QELT_REQUIRE_GL(h);
  const auto blue = linear("#3366e6");
  // One mode of the rect program, with a probe in the middle and one where the mode shows its
  // edge.
  struct Case {
    const char* golden;
    Quad quad;
    std::array<int, 2> inside;
    std::array<int, 4> inside_color;
    std::array<int, 2> corner;  // outside the rounded corner, or in the border
    std::array<int, 4> corner_color;
  };
  // Only the grown quad, its coordinates and the radius of 8 are kept from the helper. All four
  // data2 slots are rewritten below, because side borders read them differently from a uniform
  // border.
  Quad side = sized_rect(8, 8, 48, 48, blue, 8, 0, 0);
  side.data2[0] = -2;  // border alpha 1
  side.data2[1] = packed(255, 0, 0);
  side.data2[2] = 2 * 256 + 4;  // left 2, top 4
  side.data2[3] = 6 * 256 + 0;  // right 6, no bottom
  // The ring is built without the helper, so its quad has no margin. Its colour shows only along
  // the edge: the middle must keep the white clear colour.
  Quad ring{8, 8, 48, 48, linear("#008000"), {10, 10, 10, 10}, {-3, 0, 4, 0}};
  // The second probe is picked from the geometry. For radius 12 the corner arc is centred on (20,
  // 20), and the centre of pixel (9, 9) is about 14.8 away, so it stays white. The border probes
  // sit inside the strip they test: row 9 lies within a 3 pixel top border covering rows 8 to 10.
  const Case cases[] = {
      {"rect_rounded", sized_rect(8, 8, 48, 48, blue, 12, 0, 0), {32, 32}, {51, 102, 230, 255}, {9, 9},
       {255, 255, 255, 255}},
      {"rect_rounded_border", sized_rect(8, 8, 48, 48, blue, 12, 3, packed(255, 0, 0)), {32, 32}, {51, 102, 230, 255},
       {32, 9}, {255, 0, 0, 255}},
      {"rect_sharp_border", sized_rect(8, 8, 48, 48, blue, 0, 4, packed(0, 255, 0)), {32, 32}, {51, 102, 230, 255},
       {10, 32}, {0, 255, 0, 255}},
      {"rect_side_borders", side, {32, 32}, {51, 102, 230, 255}, {32, 10}, {255, 0, 0, 255}},
      {"rect_outline_ring", ring, {32, 32}, {255, 255, 255, 255}, {32, 9}, {0, 128, 0, 255}},
  };
  for (const auto& c : cases) {
    // Adds the golden's name to a failure, since the cases share the same expectation lines.
    SCOPED_TRACE(c.golden);
    const auto image = draw_geometry(*h, {h->pipelines->geometry.rect, {c.quad}}, SIZE, WHITE);
    EXPECT_EQ(pixel(image, c.inside[0], c.inside[1]), c.inside_color);
    EXPECT_EQ(pixel(image, c.corner[0], c.corner[1]), c.corner_color);
    expect_golden(c.golden, image);
  }
}

TEST(GeometryPrograms, SideBordersLeaveZeroWidthSidesOpen) {
  QELT_REQUIRE_GL(h);
  // Radius 0 means no margin, so the quad is exactly pixels 8 to 55 and the border columns can be
  // counted from its edges.
  Quad side = sized_rect(8, 8, 48, 48, linear("#3366e6"), 0, 0, 0);
  side.data2[0] = -2;
  side.data2[1] = packed(255, 0, 0);
  side.data2[2] = 2 * 256 + 4;
  side.data2[3] = 6 * 256 + 0;
  const auto image = draw_geometry(*h, {h->pipelines->geometry.rect, {side}}, SIZE, WHITE);
  EXPECT_EQ(pixel(image, 9, 32), (std::array<int, 4>{255, 0, 0, 255}));    // left, 2 px
  // The left border takes columns 8 and 9, so column 11 is already fill. On the right, 6 pixels
  // take columns 50 to 55.
  EXPECT_EQ(pixel(image, 11, 32), (std::array<int, 4>{51, 102, 230, 255}));
  EXPECT_EQ(pixel(image, 54, 32), (std::array<int, 4>{255, 0, 0, 255}));   // right, 6 px
  EXPECT_EQ(pixel(image, 32, 54), (std::array<int, 4>{51, 102, 230, 255}));  // no bottom border
}

TEST(GeometryPrograms, RoundedClipMasksCorners) {
  QELT_REQUIRE_GL(h);
  GeometryDraw draw{h->pipelines->geometry.rect, {{0, 0, 64, 64, linear("#e61a1a")}}};
  // The clip is the 48 × 48 square at (8, 8) with corners of radius 16, while the quad covers the
  // whole target. The corner arc is centred on (24, 24), and the centre of pixel (10, 10) is about
  // 19.1 away, so it is masked although it lies inside the clip's rectangle.
  draw.uniforms = Uniforms{{64, 64}, 0, 0, {8, 8, 48, 48}, {16, 16, 16, 16}};
  const auto image = draw_geometry(*h, draw, SIZE, WHITE);
  EXPECT_EQ(pixel(image, 32, 32)[1], 26);
  EXPECT_EQ(pixel(image, 10, 10), (std::array<int, 4>{255, 255, 255, 255}));
  // The clip is a mask, not a scissor: outside its rectangle nothing is left.
  EXPECT_EQ(pixel(image, 2, 32), (std::array<int, 4>{255, 255, 255, 255}));
  expect_golden("rect_rounded_clip", image);
}

TEST(GeometryPrograms, GradientCornersInterpolate) {
  QELT_REQUIRE_GL(h);
  Quad q{0, 0, 64, 64, {1, 1, 1, 1}};
  // The first and last colours belong to the left corners and the middle two to the right ones, so
  // red runs into blue from left to right.
  q.corner_colors = {{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}}};
  const auto image = draw_geometry(*h, {h->pipelines->geometry.rect, {q}}, SIZE, WHITE);
  EXPECT_GT(pixel(image, 1, 32)[0], 245);
  EXPECT_GT(pixel(image, 62, 32)[2], 245);
  // The centre of pixel 32 is 32.5 / 64 ≈ 0.508 of the way across, which leaves red at 0.492 and
  // encodes to about 186. Mixing the encoded values instead would give about 125.
  EXPECT_NEAR(pixel(image, 32, 32)[0], 186, 4);  // halfway in linear light
  expect_golden("rect_gradient", image);
}

TEST(GeometryPrograms, ShadowsAndLine) {
  QELT_REQUIRE_GL(h);
  const float blur = 8;
  // Shadow quad: the 32 × 32 box at (16, 16) grown by the blur.
  // Shadow quad: the rect program's shadow mode.
  Quad shadow{16 - blur, 16 - blur, 32 + 2 * blur, 32 + 2 * blur, {0, 0, 0, 0.8f}, {blur, 6, 32, 32}, {SHADOW_QUAD, 0, 0, 0}};
  const auto shadow_image = draw_geometry(*h, {h->pipelines->geometry.rect, {shadow}}, SIZE, WHITE);
  EXPECT_EQ(pixel(shadow_image, 32, 32)[0], 124);  // 1 − 0.8 of white in linear light
  // Column 12 is 4 pixels outside the box but within the 8 pixels of blur, so the shadow must be
  // partly faded: lighter than full black, darker than the backdrop.
  EXPECT_GT(pixel(shadow_image, 12, 32)[0], 51);
  EXPECT_LT(pixel(shadow_image, 12, 32)[0], 250);
  EXPECT_EQ(pixel(shadow_image, 1, 1)[0], 255);
  expect_golden("shadow", shadow_image);

  // With blur and radius both 0 the quad is the box itself and the edge is a single step: column
  // 16 is black and column 15 untouched.
  Quad hard{16, 16, 32, 32, {0, 0, 0, 1}, {0, 0, 32, 32}, {SHADOW_QUAD, 0, 0, 0}};
  const auto hard_image = draw_geometry(*h, {h->pipelines->geometry.rect, {hard}}, SIZE, WHITE);
  EXPECT_EQ(pixel(hard_image, 16, 32)[0], 0);
  EXPECT_EQ(pixel(hard_image, 15, 32)[0], 255);

  Quad glow{16 - blur, 16 - blur, 32 + 2 * blur, 32 + 2 * blur, linear("#3399ff"), {blur, 6, 32, 32}};
  // The backdrop is dark because added light could not show on white. Red encodes to about 59
  // after one layer and about 78 after two, so the limit of 70 proves that both were added.
  const auto glow_image = draw_geometry(*h, {h->pipelines->geometry.glow_shadow, {glow, glow}}, SIZE, linear_clear("#1a1a1a"));
  // Two additive layers: 0.010 + 2 × 0.033 in linear light, where one layer stays below 60.
  EXPECT_GT(pixel(glow_image, 32, 32)[0], 70);
  expect_golden("glow", glow_image);

  // This quad is the element itself, not grown by the blur, because the shadow falls inwards.
  // Column 9 is just inside its left edge, and column 4 is outside the quad.
  Quad inner{8, 8, 48, 48, {0, 0, 0, 1}, {12, 8, 48, 48}, {4, 4, 0, 0}};
  const auto inner_image = draw_geometry(*h, {h->pipelines->geometry.inner_shadow, {inner}}, SIZE, WHITE);
  EXPECT_EQ(pixel(inner_image, 32, 32)[0], 255);  // the centre stays clear
  EXPECT_LT(pixel(inner_image, 9, 32)[0], 128);   // dark along the left edge
  EXPECT_EQ(pixel(inner_image, 4, 32)[0], 255);   // nothing outside the element
  expect_golden("inner_shadow", inner_image);

  // A segment from (10, 50) to (54, 14), width 4, one-pixel feather, on a quad over the window.
  GeometryDraw draw{h->pipelines->geometry.line, {{0, 0, 64, 64, linear("#1a1a1a"), {4, 1, 0, 0}, {10, 50, 54, 14}}}};
  const auto line_image = draw_geometry(*h, draw, SIZE, WHITE);
  // The segment's midpoint, ((10 + 54) / 2, (50 + 14) / 2) = (32, 32), must show the line's
  // colour, 0x1a = 26. The pixel at (10, 10) is inside the quad too but far from the segment.
  EXPECT_EQ(pixel(line_image, 32, 32)[0], 26);
  EXPECT_EQ(pixel(line_image, 10, 10)[0], 255);
  // This pixel lies almost on the line's extension, about 6 pixels beyond (10, 50), so a line
  // without an end would have covered it.
  EXPECT_EQ(pixel(line_image, 5, 54)[0], 255);  // past the segment's end the cap is round
  expect_golden("line", line_image);
}

TEST(GeometryPrograms, TextMasksTintsAndImages) {
  QELT_REQUIRE_GL(h);
  auto& device = *h->device;
  auto atlas = small_atlas(device);
  // Nearest filtering keeps the four texels apart; linear filtering would mix neighbours and no
  // probe would read a pure texel.
  auto sampler = device.create_sampler({"Font Sampler", FilterMode::Nearest, FilterMode::Nearest});
  auto group = texture_bind_group(device, "Text BG", h->pipelines->text_layout, device.create_view(atlas), sampler);
  // The texture holds the top two rows of a page of the atlas's size, which the coordinates address.
  const float rows = 2.0f / static_cast<float>(text::FONT_ATLAS_SIZE);
  // Builds a strip 21 pixels wide over the full height, with the mode in the first data slot.
  // Ending v at rows makes the strip show exactly the two texel rows, each 32 pixels high.
  auto quad = [rows](float x, float mode) {
    Quad q{x, 0, 21, 64, {0, 0, 1, 1}, {mode, 0, 0, 0}};
    q.v1 = rows;
    return q;
  };
  // The strips start at columns 0, 21 and 42. Within a strip, the texel changes 10.5 pixels in, so
  // column 36, which is 15 into the second strip, reads the right texel, and row 50 reads the
  // lower one: green.
  GeometryDraw draw{h->pipelines->geometry.text, {quad(0, 0), quad(21, 1), quad(42, 2)}};
  draw.group1 = group;
  const auto image = draw_geometry(*h, draw, SIZE, WHITE);
  EXPECT_EQ(pixel(image, 5, 5), (std::array<int, 4>{0, 0, 255, 255}));       // mask: tinted
  EXPECT_EQ(pixel(image, 15, 5), (std::array<int, 4>{255, 255, 255, 255}));  // mask with zero coverage
  EXPECT_EQ(pixel(image, 36, 50), (std::array<int, 4>{0, 255, 0, 255}));     // colour glyph as it is
  EXPECT_EQ(pixel(image, 47, 5), (std::array<int, 4>{0, 0, 255, 255}));      // image × tint
  expect_golden("text_modes", image);
}

// Without a rounded corner in the clip, the rounded clip changes nothing: the square programs
// draw the very same bytes.
TEST(GeometryPrograms, SquareProgramsDrawWhatTheRoundedOnesDrawWithoutRoundedCorners) {
  QELT_REQUIRE_GL(h);
  auto& device = *h->device;
  auto atlas = small_atlas(device);
  auto glyphs = texture_bind_group(device, "Text BG", h->pipelines->text_layout, device.create_view(atlas),
                                   device.create_sampler({"Font Sampler", FilterMode::Nearest, FilterMode::Nearest}));
  auto images = texture_bind_group(device, "Image BG", h->pipelines->image_layout, device.create_view(atlas),
                                   h->pipelines->image_sampler);
  Quad text{4, 4, 56, 56, {0, 0, 1, 0.8f}, {0, 0, 0, 0}};
  text.v1 = 2.0f / static_cast<float>(text::FONT_ATLAS_SIZE);
  const float blur = 8;
  // These side borders have a rounded corner of their own. That rounding belongs to the quad, not
  // to the clip, so the square program has to draw it as well.
  Quad sides{8, 8, 48, 48, linear("#3366e6"), {6, 6, 6, 6}, {-1.5f, packed(255, 0, 0), 4 * 256 + 2, 3 * 256 + 1}};
  const auto& round = h->pipelines->geometry;
  const auto& square = h->pipelines->square;
  struct Case {
    // The two builds of one program, with the quad and texture group that both receive.
    std::shared_ptr<RenderPipeline> rounded, square;
    Quad quad;
    std::shared_ptr<BindGroup> group1;
  };
  const Case cases[] = {
      {round.rect, square.rect, sized_rect(8, 8, 48, 48, linear("#3366e6"), 12, 3, packed(255, 0, 0)), nullptr},
      {round.rect, square.rect, sides, nullptr},
      {round.rect, square.rect, {8, 8, 48, 48, linear("#1a1a1a"), {12, 12, 12, 12}, {-3, 0, 4, 0}}, nullptr},
      {round.rect, square.rect, {8, 8, 48, 48, {0, 0, 0, 0.8f}, {blur, 6, 32, 32}, {SHADOW_QUAD, 0, 0, 0}}, nullptr},
      {round.glow_shadow, square.glow_shadow, {8, 8, 48, 48, linear("#3399ff"), {blur, 6, 32, 32}}, nullptr},
      {round.inner_shadow, square.inner_shadow, {8, 8, 48, 48, {0, 0, 0, 1}, {12, 8, 48, 48}, {4, 4, 0, 0}}, nullptr},
      {round.line, square.line, {0, 0, 64, 64, linear("#1a1a1a"), {4, 1, 0, 0}, {10, 50, 54, 14}}, nullptr},
      {round.text, square.text, text, glyphs},
      {round.image, square.image, {4, 4, 56, 56, {1, 1, 1, 0.7f}, {2, 0, 0, 0}}, images},
  };
  for (const Case& c : cases) {
    GeometryDraw rounded{c.rounded, {c.quad}};
    GeometryDraw squared{c.square, {c.quad}};
    // Both draws share the quad, the texture group and the default uniforms, so the pipeline is
    // the only difference between them.
    rounded.group1 = squared.group1 = c.group1;
    // The whole pixel buffers are compared without a tolerance, and the label names the program
    // that differs.
    EXPECT_EQ(draw_geometry(*h, squared, SIZE, WHITE).pixels, draw_geometry(*h, rounded, SIZE, WHITE).pixels)
        << c.square->desc.label;
  }
}

// The ES back end compiles every program and draws what the desktop one draws.
TEST(GlesBackEnd, ProgramsCompileAndMatchTheDesktopGoldens) {
  // Each skip leaves the test at once, so es is never null below. The desktop harness is asked for
  // first, which lets the two skip messages tell a missing display from a missing ES context.
  if (gl_harness() == nullptr) GTEST_SKIP() << "no EGL display can be had";
  auto* es = gles_harness();
  if (es == nullptr) GTEST_SKIP() << "no OpenGL ES 3.0 context";
  EXPECT_TRUE(es->device->es());
  const Quad rounded = sized_rect(8, 8, 48, 48, linear("#3366e6"), 12, 0, 0);
  // The same quad as the rect_rounded case of RectModes, held against the same golden.
  expect_golden("rect_rounded", draw_geometry(*es, {es->pipelines->geometry.rect, {rounded}}, {64, 64}, {1, 1, 1, 1}));
  auto source = pattern_texture(*es->device);
  // The blur runs one axis at a time: this block steps along x, and the second pass steps along y
  // while reading the first one's result. Either pass alone would smear the pattern in a single
  // direction.
  const BlurUniforms block = blur_uniforms({64, 64}, {1, 0}, 6);
  const auto once = fullscreen_pass(*es, es->pipelines->blur, es->pipelines->blur_uniform_layout, block, source);
  const BlurUniforms vertical = blur_uniforms({64, 64}, {0, 1}, 6);
  expect_golden("blur_radius_6",
                present(*es, fullscreen_pass(*es, es->pipelines->blur, es->pipelines->blur_uniform_layout, vertical, once)));
  gl_harness();
}

}  // namespace
}  // namespace qelt2::gpu::renderer
