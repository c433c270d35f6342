#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qelt2/gpu/device.h"

namespace qelt2::gpu::fake {

// A device that draws nothing: it keeps buffer and texture bytes on the CPU, runs the copies of
// each submission, and records what was created and submitted so that tests can read the plan.
class FakeDevice final : public Device {
 public:
  void write_buffer(Buffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes) override;
  void write_texture_rows(Texture& texture, std::uint32_t y, std::uint32_t height,
                          std::span<const std::byte> pixels) override;
  void submit(CommandBuffer commands) override;
  std::vector<std::uint8_t> read_texture(Texture& texture) override;

  // The buffer's current bytes.
  static const std::vector<std::byte>& contents(const Buffer& buffer);

  std::vector<std::string> created;  // labels, in creation order
  std::vector<CommandBuffer> submitted;
  std::uint64_t texture_writes = 0;

 protected:
  std::unique_ptr<Native> make_buffer(const BufferDescriptor& desc) override;
  std::unique_ptr<Native> make_texture(const TextureDescriptor& desc) override;
  std::unique_ptr<Native> make_view(const Texture& texture) override;
  std::unique_ptr<Native> make_sampler(const SamplerDescriptor& desc) override;
  std::unique_ptr<Native> make_pipeline(const RenderPipelineDescriptor& desc) override;
};

}  // namespace qelt2::gpu::fake
