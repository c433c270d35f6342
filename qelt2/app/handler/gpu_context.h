#pragma once

#include "qelt2/app/gl_surface.h"
#include "qelt2/core/geometry.h"
#include "qelt2/gpu/gl/gl_device.h"
#include "qelt2/gpu/gl/window_surface.h"

namespace qelt2::app::handler {

// The main window's GPU objects: its GL context, the device over it and the window's
// framebuffer as the surface. Not movable: the surface refers to the device.
struct GpuContext {
  explicit GpuContext(GlSurface context, PixelSize size);
  GlSurface gl;
  gpu::gl::GlDevice device;
  gpu::gl::WindowSurface surface;
};

}  // namespace qelt2::app::handler
