#pragma once

// Test support: the harness's last frame drawn by the real renderer into an offscreen surface
// on EGL surfaceless (llvmpipe), read back as RGBA, optionally written as a PNG to look at.

#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qelt2/gpu/testing/draw_harness.h"
#include "qelt2/gpu/renderer/renderer.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::testing {

// A renderer for the harness's viewport on the offscreen device (EGL surfaceless, llvmpipe);
// none when no EGL display can be had. Its image store is the one to hand the tree when a
// test draws images.
inline std::unique_ptr<gpu::renderer::Renderer> make_test_renderer(const WidgetHarness& harness) {
  auto* gl = gpu::testing::gl_harness();
  if (gl == nullptr) return nullptr;
  const auto width = static_cast<std::uint32_t>(harness.viewport.width);
  const auto height = static_cast<std::uint32_t>(harness.viewport.height);
  auto renderer = std::make_unique<gpu::renderer::Renderer>(*gl->device, gpu::testing::TEST_FORMAT, width, height,
                                                            width, height, std::nullopt);
  renderer->font_atlas()->lock()->set_app_font(
      {assets::MATERIAL_ICONS_FONT.begin(), assets::MATERIAL_ICONS_FONT.end()});
  return renderer;
}

// Paints one frame of the harness and renders it with the renderer of `make_test_renderer`.
inline gpu::RgbaImage render_frame_with(gpu::renderer::Renderer& renderer, WidgetHarness& harness,
                                        std::array<float, 4> clear = {1, 1, 1, 1}) {
  harness.frame();
  gpu::Device& device = *gpu::testing::gl_harness()->device;
  const gpu::Extent size{static_cast<std::uint32_t>(harness.viewport.width),
                         static_cast<std::uint32_t>(harness.viewport.height)};
  gpu::OffscreenSurface surface(device, size, gpu::testing::TEST_FORMAT);
  renderer.render(device, surface, harness.list, clear);
  return gpu::RgbaImage{size.width, size.height, device.read_texture(*surface.texture())};
}

// Paints one frame of the harness and renders it; none when no EGL display can be had.
inline std::optional<gpu::RgbaImage> render_frame(WidgetHarness& harness, std::array<float, 4> clear = {1, 1, 1, 1}) {
  auto renderer = make_test_renderer(harness);
  if (!renderer) return std::nullopt;
  return render_frame_with(*renderer, harness, clear);
}

// The pixel as sRGB bytes (r, g, b, a).
inline std::array<int, 4> pixel_at(const gpu::RgbaImage& image, std::uint32_t x, std::uint32_t y) {
  return gpu::testing::pixel(image, x, y);
}

// How many pixels of the rectangle are within `tolerance` of the colour on each channel.
inline int pixels_near(const gpu::RgbaImage& image, const widget::Element::Rect& rect, std::array<int, 3> rgb,
                       int tolerance = 8) {
  int count = 0;
  for (auto y = static_cast<std::uint32_t>(rect.y); y < static_cast<std::uint32_t>(rect.y + rect.height); ++y) {
    for (auto x = static_cast<std::uint32_t>(rect.x); x < static_cast<std::uint32_t>(rect.x + rect.width); ++x) {
      const auto p = pixel_at(image, x, y);
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - rgb[c]) <= tolerance;
      count += near;
    }
  }
  return count;
}

// Writes the image under the test temporary folder when QELT_WRITE_PNG names a folder; the path.
inline std::optional<std::string> write_png_if_asked(const gpu::RgbaImage& image, const std::string& name) {
  const char* folder = std::getenv("QELT_WRITE_PNG");
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  const std::string path = std::string(folder) + "/" + name + ".png";
  if (!gpu::write_png(path, image)) return std::nullopt;
  return path;
}

}  // namespace qelt2::widgets::testing
