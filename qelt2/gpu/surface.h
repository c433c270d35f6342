#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/core/expected.h"
#include "qelt2/gpu/objects.h"

namespace qelt2::gpu {

enum class SurfaceError : std::uint8_t { Timeout, Outdated, Lost, OutOfMemory, Other };

// The error's kind as the frame's error line shows it.
std::string_view describe(SurfaceError error);

// Where frames end up: a window's framebuffer, or a texture for offscreen rendering.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() = 0;
  // Shows the frame. `changed` holds every pixel of the buffer that differs from what is shown
  // (none: no pixel does); a surface that copies its buffer onto the screen copies only that.
  virtual void present(std::optional<ScissorRect> changed) = 0;
  // How many frames ago the buffer that the next frame lands in was presented; 0 when what it
  // holds is unknown.
  virtual std::uint32_t buffer_age() const { return 0; }
};

class Device;

// A surface backed by a texture of the device: frames land in it the way a window shows them.
class OffscreenSurface final : public Surface {
 public:
  OffscreenSurface(Device& device, Extent size, TextureFormat format);
  qelt2::expected<std::shared_ptr<TextureView>, SurfaceError> current_texture() override;
  void present(std::optional<ScissorRect>) override { ++presented_; }
  // One texture: it holds the last frame.
  std::uint32_t buffer_age() const override { return presented_ > 0 ? 1 : 0; }

  const std::shared_ptr<Texture>& texture() const { return view_->texture; }
  std::uint64_t presented() const { return presented_; }

 private:
  std::shared_ptr<TextureView> view_;
  std::uint64_t presented_ = 0;
};

}  // namespace qelt2::gpu
