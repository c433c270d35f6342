/*
 * Names surface errors and builds the texture behind an offscreen surface, whose single view is
 * handed out again for each frame.
 */
#include "qelt2/gpu/surface.h"

#include "qelt2/gpu/device.h"

namespace qelt2::gpu {

std::string_view describe(SurfaceError error) {
  // Indexed by the enum's value, so the order has to match SurfaceError's declaration.
  static constexpr std::string_view names[] = {"Timeout", "Outdated", "Lost", "OutOfMemory", "Other"};
  return names[static_cast<int>(error)];
}

OffscreenSurface::OffscreenSurface(Device& device, Extent size, TextureFormat format) {
  auto texture = device.create_texture({"Offscreen Surface", size, format,
                                        TextureUsage::RenderAttachment | TextureUsage::CopySrc});
  texture->presents = true;
  view_ = device.create_view(texture);
}

qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> OffscreenSurface::current_texture() { return view_; }

}  // namespace qelt2::gpu
