/*
 * Queues a uniform block's upload so that each pass sees its own contents, by writing it to fresh
 * staging space and recording a copy.
 */
#include "qelt2/gpu/renderer/uniform_staging.h"

#include <algorithm>
#include <bit>

namespace qelt2::gpu::renderer {

namespace {

constexpr std::uint64_t BLOCK_ALIGNMENT = 16;

}  // namespace

void UniformStaging::stage(Device& device, CommandEncoder& encoder, std::span<const std::byte> block,
                           const std::shared_ptr<Buffer>& destination) {
  // With 4032 of 4096 bytes used, a 192-byte block needs 4224, so the new buffer holds 16384,
  // twice that rounded up to a power of two.
  if (!buffer_ || used_ + block.size() > buffer_->desc.size) {
    // The copies recorded so far keep the full buffer until they have run.
    buffer_ = device.create_buffer({"Uniform Staging", std::bit_ceil(std::max<std::uint64_t>(4096, 2 * (used_ + block.size()))),
                                    BufferUsage::CopySrc | BufferUsage::CopyDst});
    used_ = 0;
  }
  device.write_buffer(*buffer_, used_, block);
  encoder.copy_buffer_to_buffer(buffer_, used_, destination, 0, block.size());
  used_ += (block.size() + BLOCK_ALIGNMENT - 1) / BLOCK_ALIGNMENT * BLOCK_ALIGNMENT;
}

}  // namespace qelt2::gpu::renderer
