#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/device.h"

namespace qelt2::gpu::renderer {

// Uniform blocks that the passes of a frame read in turn from one uniform buffer: each block
// goes to a place of its own in one kept staging buffer and is copied into the uniform buffer in
// command order, just before the pass that reads it.
class UniformStaging {
 public:
  // A new frame: the last frame's copies have run.
  void restart() { used_ = 0; }
  void stage(Device& device, CommandEncoder& encoder, std::span<const std::byte> block,
             const std::shared_ptr<Buffer>& destination);

 private:
  std::shared_ptr<Buffer> buffer_;
  std::uint64_t used_ = 0;
};

}  // namespace qelt2::gpu::renderer
