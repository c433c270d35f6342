/*
 * Renders small scenes and hands back pixels that a test can check one by one or against a stored
 * image. draw_geometry and fullscreen_pass each submit one pass into a new texture; the first goes
 * on through present to the surface blit and read-back, while the second returns the texture, to
 * be the source of another pass or to be given to present. The harnesses are function-local
 * statics shared by later tests. Each getter makes its own context current, so it has to run
 * before GL work on its device.
 */
#pragma once

// Test support: one EGL-surfaceless GL device for the test binary, single draws through the
// renderer's pipelines, and golden images compared at a small tolerance.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "qelt2/core/color.h"
#include "qelt2/gpu/bytes.h"
#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/headless_context.h"
#include "qelt2/gpu/renderer/pipelines.h"
#include "qelt2/gpu/renderer/uniforms.h"
#include "qelt2/gpu/rgba_png.h"
#include "qelt2/gpu/surface.h"
#include "qelt2/render/batcher/vertex.h"

namespace qelt2::gpu::testing {

// The pipelines are built for this format and the targets and the surface are created in it; a
// target of another format would not match the pipelines.
constexpr TextureFormat TEST_FORMAT = TextureFormat::Rgba8UnormSrgb;

// Members are destroyed in reverse order, so the pipelines and then the device would go before the
// context they depend on; keep the context first.
struct GlHarness {
  std::unique_ptr<gl::HeadlessContext> context;
  std::unique_ptr<gl::GlDevice> device;
  std::optional<renderer::Pipelines> pipelines;
};

// The pipelines start out empty because creating them takes the finished device. The harness is a
// plain new that nothing deletes: it lives until the process ends, so no GL object is torn down
// during static destruction.
inline GlHarness* make_harness(gl::HeadlessContext::Api api) {
  auto context = gl::HeadlessContext::create(api);
  if (!context) return nullptr;
  auto* h = new GlHarness{std::move(*context), std::make_unique<gl::GlDevice>(), std::nullopt};
  h->pipelines = renderer::Pipelines::create(*h->device, TEST_FORMAT);
  return h;
}

// The process's GL device, made current, or null when no EGL display can be had at all.
inline GlHarness* gl_harness() {
  // The static keeps the first result, null included, so a failed creation is not tried again.
  // Making the context current is repeated at each call, since gles_harness may have switched to
  // its own in between.
  static GlHarness* harness = make_harness(gl::HeadlessContext::Api::DesktopOrEs);
  if (harness != nullptr) harness->context->make_current();
  return harness;
}

// The same over an OpenGL ES 3.0 context, or null where the driver has none.
inline GlHarness* gles_harness() {
  static GlHarness* harness = make_harness(gl::HeadlessContext::Api::EsOnly);
  if (harness != nullptr) harness->context->make_current();
  return harness;
}

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body. It
// expands to a declaration and an if, which means it cannot be the unbraced body of another
// statement.
#define QELT_REQUIRE_GL(harness)                                          \
  auto* harness = ::qelt2::gpu::testing::gl_harness();          \
  if (harness == nullptr) GTEST_SKIP() << "no EGL display can be had"

// The usages cover what the helpers do with a target: draw into it, sample it in a later pass,
// read it back, and fill it from memory as pattern_texture does.
inline std::shared_ptr<Texture> offscreen_target(Device& device, Extent size) {
  return device.create_texture({"Test Target", size, TEST_FORMAT,
                                TextureUsage::RenderAttachment | TextureUsage::TextureBinding |
                                    TextureUsage::CopySrc | TextureUsage::CopyDst});
}

// Blits an offscreen texture onto a surface the way a frame ends, and reads the surface.
inline RgbaImage present(GlHarness& h, const std::shared_ptr<Texture>& scene) {
  auto& device = *h.device;
  const auto size = scene->desc.size;
  OffscreenSurface surface(device, size, TEST_FORMAT);
  auto group = renderer::texture_bind_group(device, "Scene BG", h.pipelines->texture_pool_layout, device.create_view(scene),
                                  h.pipelines->texture_pool_sampler);
  CommandEncoder encoder("Test Encoder");
  {
    // The dereference relies on OffscreenSurface returning its view and never an error. The braces
    // end the pass object's life before the encoder is finished.
    auto pass = encoder.begin_render_pass("Blit Pass", *surface.current_texture(), ColorValue{0, 0, 0, 0});
    pass.set_pipeline(h.pipelines->blit);
    pass.set_bind_group(0, group);
    pass.set_vertex_buffer(h.pipelines->fullscreen_vertices);
    pass.set_index_buffer(h.pipelines->fullscreen_indices);
    pass.draw_indexed(6);
  }
  device.submit(encoder.finish());
  return {size.width, size.height, device.read_texture(*surface.texture())};
}

using Float4 = std::array<float, 4>;

// A colour written as style text, in the linear light that the renderer is given.
inline Float4 linear(std::string_view hex) {
  const auto c = Color::from_hex(hex);
  return {c.r, c.g, c.b, c.a};
}

// Goes through linear() so that a background and a quad given the same text get the same values.
inline ColorValue linear_clear(std::string_view hex) {
  const auto c = linear(hex);
  return {c[0], c[1], c[2], c[3]};
}

// A rectangle by its top-left corner and size, with texture coordinates that span the whole
// texture unless changed. data and data2 reach all four vertices unaltered; what they mean is up
// to the pipeline.
struct Quad {
  Quad(float x, float y, float w, float h, Float4 color, Float4 data = {}, Float4 data2 = {})
      : x(x), y(y), w(w), h(h), color(color), data(data), data2(data2) {}
  float x, y, w, h;
  Float4 color, data, data2;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // Top-left, top-right, bottom-right, bottom-left; `color` for all four when absent.
  std::optional<std::array<Float4, 4>> corner_colors;
};

inline std::vector<render::batcher::Vertex> quad_vertices(const Quad& q) {
  auto vertex = [&](float x, float y, float u, float v, int corner) {
    return render::batcher::Vertex{{x, y}, {u, v}, q.corner_colors ? (*q.corner_colors)[corner] : q.color, q.data,
                                   q.data2};
  };
  // The order matches corner_colors and the index pattern in draw_geometry. A quad at (10, 20) of
  // size 30 × 40 gives (10, 20), (40, 20), (40, 60), (10, 60).
  return {vertex(q.x, q.y, q.u0, q.v0, 0), vertex(q.x + q.w, q.y, q.u1, q.v0, 1),
          vertex(q.x + q.w, q.y + q.h, q.u1, q.v1, 2), vertex(q.x, q.y + q.h, q.u0, q.v1, 3)};
}

// What the constructor leaves out is optional: a null group1 is not bound, an absent scissor is
// not set, and a resolution starting with 0 is replaced by the target's size.
struct GeometryDraw {
  GeometryDraw(std::shared_ptr<RenderPipeline> pipeline, std::vector<Quad> quads)
      : pipeline(std::move(pipeline)), quads(std::move(quads)) {}
  std::shared_ptr<RenderPipeline> pipeline;
  std::vector<Quad> quads;
  renderer::Uniforms uniforms;
  std::shared_ptr<BindGroup> group1;
  std::optional<ScissorRect> scissor;
};

// Draws quads with one pipeline into a fresh target cleared to `background`, then presents it.
inline RgbaImage draw_geometry(GlHarness& h, const GeometryDraw& draw, Extent size, ColorValue background) {
  auto& device = *h.device;
  std::vector<render::batcher::Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const auto& q : draw.quads) {
    // The quad's first vertex, taken before its four are added. The second quad has b = 4 and so
    // the indices 4, 5, 6, 4, 6, 7: two triangles sharing the diagonal from top-left to
    // bottom-right.
    const auto b = static_cast<std::uint32_t>(vertices.size());
    for (const auto& v : quad_vertices(q)) vertices.push_back(v);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(b + i);
  }
  renderer::Uniforms uniforms = draw.uniforms;
  // Only the first component is tested, but both are overwritten; a test that wants its own
  // resolution has to set a non-zero width.
  if (uniforms.resolution[0] == 0) {
    uniforms.resolution[0] = static_cast<float>(size.width);
    uniforms.resolution[1] = static_cast<float>(size.height);
  }
  auto uniform_buffer = device.create_buffer_init("Uniform Buffer", BufferUsage::Uniform, bytes_of(uniforms));
  auto uniform_group = device.create_bind_group("Uniform BG", h.pipelines->uniform_layout,
                                                {{0, BufferBinding{uniform_buffer, 0, sizeof(renderer::Uniforms)}}});
  auto vb = device.create_buffer_init("Vertex Buffer", BufferUsage::Vertex, bytes_of(vertices));
  auto ib = device.create_buffer_init("Index Buffer", BufferUsage::Index, bytes_of(indices));
  auto target = offscreen_target(device, size);
  CommandEncoder encoder("Test Encoder");
  {
    auto pass = encoder.begin_render_pass("Draw Pass", device.create_view(target), background);
    pass.set_pipeline(draw.pipeline);
    pass.set_bind_group(0, uniform_group, {0});
    if (draw.group1) pass.set_bind_group(1, draw.group1);
    if (draw.scissor) pass.set_scissor_rect(*draw.scissor);
    pass.set_vertex_buffer(vb);
    pass.set_index_buffer(ib);
    pass.draw_indexed(static_cast<std::uint32_t>(indices.size()));
  }
  // The draw has to be submitted before present, which samples the target in a submission of its
  // own.
  device.submit(encoder.finish());
  return present(h, target);
}

// Pixels are four bytes each, row after row without padding: in an image 64 wide, (3, 2) starts at
// byte (2 * 64 + 3) * 4 = 524. Nothing checks the range, so x and y must lie inside the image.
inline std::array<int, 4> pixel(const RgbaImage& image, std::uint32_t x, std::uint32_t y) {
  const auto* p = &image.pixels[(std::size_t{y} * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Built from this header's own path, two levels up and then into renderer/golden, so moving the
// header moves the lookup too. If the compiler was given a relative path, the result depends on
// the working directory.
inline std::filesystem::path golden_path(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "renderer" / "golden" / (name + ".png");
}

// Compares with the committed golden image at `path`; QELT_UPDATE_GOLDEN=1 writes it instead.
inline void expect_golden_at(const std::filesystem::path& path, const RgbaImage& image, int tolerance = 3) {
  const std::string name = path.stem().string();
  // An empty value counts as unset, while any other text, even "0", switches to writing.
  if (const char* update = std::getenv("QELT_UPDATE_GOLDEN"); update != nullptr && *update != '\0') {
    ASSERT_TRUE(write_png(path.string(), image)) << path;
    return;
  }
  const auto golden = read_png(path.string());
  ASSERT_TRUE(golden.has_value()) << "missing golden image " << path;
  // The sizes are asserted first because the loop below uses one index for both pixel arrays.
  ASSERT_EQ(golden->width, image.width);
  ASSERT_EQ(golden->height, image.height);
  std::size_t off = 0;
  int worst = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const int diff = std::abs(int{image.pixels[i]} - int{golden->pixels[i]});
    // Counts channels, not pixels. With a tolerance of 3, a difference of 3 passes and one of 4
    // fails the test; worst also takes in differences within the tolerance.
    if (diff > tolerance) ++off;
    worst = std::max(worst, diff);
  }
  EXPECT_EQ(off, 0u) << name << ": " << off << " channels differ, by up to " << worst;
}

// The renderer's own goldens, by name.
inline void expect_golden(const std::string& name, const RgbaImage& image, int tolerance = 3) {
  expect_golden_at(golden_path(name), image, tolerance);
}

}  // namespace qelt2::gpu::testing

namespace qelt2::gpu::testing {

// A 64 × 64 pattern: four coloured quadrants, a white disc in the middle and a transparent
// band along the bottom, so that colour, distortion and alpha effects all show.
inline std::shared_ptr<Texture> pattern_texture(Device& device) {
  auto texture = offscreen_target(device, {64, 64});
  std::vector<std::uint8_t> pixels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = &pixels[(y * 64 + x) * 4];
      const bool right = x >= 32, bottom = y >= 32;
      const std::uint8_t quadrant[4][3] = {{220, 40, 40}, {40, 180, 60}, {40, 80, 220}, {230, 200, 40}};
      // Row-major choice of quadrant: x = 40, y = 10 is right but not bottom, so index 1, the
      // green one.
      const auto* c = quadrant[(bottom ? 2 : 0) + (right ? 1 : 0)];
      const int dx = x - 32, dy = y - 32;
      // A radius just under 10 around (32, 32): (41, 32) gives 81 and is inside, (42, 32) gives
      // 100 and is not. The disc ends at y = 41, well above the band.
      const bool disc = dx * dx + dy * dy < 100;
      const bool band = y >= 58;  // premultiplied, as layers hold colour
      p[0] = band ? 0 : disc ? 255 : c[0];
      p[1] = band ? 0 : disc ? 255 : c[1];
      p[2] = band ? 0 : disc ? 255 : c[2];
      p[3] = band ? 0 : 255;
    }
  }
  device.write_texture(*texture, std::as_bytes(std::span(pixels)));
  return texture;
}

// One full-screen pass of `pipeline` reading `source` through group 1, with `block` at group 0.
template <typename Block>
std::shared_ptr<Texture> fullscreen_pass(GlHarness& h, const std::shared_ptr<RenderPipeline>& pipeline,
                                         const std::shared_ptr<BindGroupLayout>& block_layout, const Block& block,
                                         const std::shared_ptr<Texture>& source) {
  auto& device = *h.device;
  auto uniforms = device.create_buffer_init("Test Uniforms", BufferUsage::Uniform, bytes_of(block));
  auto block_group = device.create_bind_group("Test Uniform BG", block_layout, {{0, BufferBinding{uniforms, 0, 0}}});
  auto source_group = renderer::texture_bind_group(device, "TexturePool Entry BG", h.pipelines->texture_pool_layout,
                                         device.create_view(source), h.pipelines->texture_pool_sampler);
  // The target takes the source's size, so the pass maps texels one to one unless the shader moves
  // them.
  auto target = offscreen_target(device, source->desc.size);
  CommandEncoder encoder("Test Encoder");
  {
    auto pass = encoder.begin_render_pass("Test Pass", device.create_view(target), ColorValue{0, 0, 0, 0});
    pass.set_pipeline(pipeline);
    pass.set_bind_group(0, block_group);
    pass.set_bind_group(1, source_group);
    pass.set_vertex_buffer(h.pipelines->fullscreen_vertices);
    pass.set_index_buffer(h.pipelines->fullscreen_indices);
    pass.draw_indexed(6);
  }
  device.submit(encoder.finish());
  return target;
}

}  // namespace qelt2::gpu::testing
