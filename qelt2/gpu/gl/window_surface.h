#pragma once

#include <functional>

#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/surface.h"

namespace qelt2::gpu::gl {

// A window's own framebuffer (the GL context's default one) as a surface; presenting swaps
// the window's buffers through the window library.
class WindowSurface final : public Surface {
 public:
  // `buffer_age` as the window system reports it; without it every frame fills the buffer.
  WindowSurface(GlDevice& device, Extent size, std::function<void()> swap_buffers,
                std::function<std::uint32_t()> buffer_age = {});

  // After the window changed size; the next frame draws at the new size.
  void resize(Extent size);
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override { return view_; }
  void present() override { swap_buffers_(); }
  std::uint32_t buffer_age() const override { return buffer_age_ ? buffer_age_() : 0; }

 private:
  GlDevice& device_;
  std::shared_ptr<TextureView> view_;
  std::function<void()> swap_buffers_;
  std::function<std::uint32_t()> buffer_age_;
};

}  // namespace qelt2::gpu::gl
