/*
 * Holds the device's view of the window's framebuffer, made for one size and therefore made anew
 * by `resize`.
 */
#include "qelt2/gpu/gl/window_surface.h"

namespace qelt2::gpu::gl {

WindowSurface::WindowSurface(GlDevice& device, Extent size, Present present, std::function<std::uint32_t()> buffer_age)
    : device_(device),
      view_(device.framebuffer_view(size)),
      present_(std::move(present)),
      buffer_age_(std::move(buffer_age)) {}

void WindowSurface::resize(Extent size) { view_ = device_.framebuffer_view(size); }

}  // namespace qelt2::gpu::gl
