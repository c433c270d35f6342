#pragma once

#include <functional>

#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/surface.h"

namespace qelt2::gpu::gl {

// A window's own framebuffer (the GL context's default one) as a surface; presenting swaps
// the window's buffers through the window library.
class WindowSurface final : public Surface {
 public:
  WindowSurface(GlDevice& device, Extent size, std::function<void()> swap_buffers);

  // After the window changed size; the next frame draws at the new size.
  void resize(Extent size);
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override { return view_; }
  void present() override { swap_buffers_(); }

 private:
  GlDevice& device_;
  std::shared_ptr<TextureView> view_;
  std::function<void()> swap_buffers_;
};

}  // namespace qelt2::gpu::gl
