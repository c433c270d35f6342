#pragma once

#include <functional>

#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/surface.h"

namespace qelt2::gpu::gl {

// A window's own framebuffer (the GL context's default one) as a surface, presented through
// the window library.
class WindowSurface final : public Surface {
 public:
  using Present = std::function<void(std::optional<ScissorRect>)>;
  // `buffer_age` as the window system reports it; without it every frame fills the buffer.
  WindowSurface(GlDevice& device, Extent size, Present present, std::function<std::uint32_t()> buffer_age = {});

  // After the window changed size; the next frame draws at the new size.
  void resize(Extent size);
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override { return view_; }
  void present(std::optional<ScissorRect> changed) override { present_(changed); }
  std::uint32_t buffer_age() const override { return buffer_age_ ? buffer_age_() : 0; }

 private:
  GlDevice& device_;
  std::shared_ptr<TextureView> view_;
  Present present_;
  std::function<std::uint32_t()> buffer_age_;
};

}  // namespace qelt2::gpu::gl
