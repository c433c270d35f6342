#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qelt2/gpu/commands.h"

namespace qelt2::gpu {

// The device and its queue in one object: a GL context has one of each. Objects are created
// here and shared; they free their back-end part when the last holder lets go, on this thread.
class Device {
 public:
  virtual ~Device() = default;

  std::shared_ptr<Buffer> create_buffer(BufferDescriptor desc);
  std::shared_ptr<Buffer> create_buffer_init(std::string label, std::uint32_t usage,
                                             std::span<const std::byte> contents);
  std::shared_ptr<Texture> create_texture(TextureDescriptor desc);
  std::shared_ptr<TextureView> create_view(const std::shared_ptr<Texture>& texture);
  std::shared_ptr<Sampler> create_sampler(SamplerDescriptor desc);
  std::shared_ptr<BindGroupLayout> create_bind_group_layout(std::string label,
                                                            std::vector<BindGroupLayoutEntry> entries);
  std::shared_ptr<BindGroup> create_bind_group(std::string label, std::shared_ptr<BindGroupLayout> layout,
                                               std::vector<BindGroupEntry> entries);
  std::shared_ptr<ShaderModule> create_shader_module(ShaderModuleDescriptor desc);
  std::shared_ptr<PipelineLayout> create_pipeline_layout(
      std::string label, std::vector<std::shared_ptr<BindGroupLayout>> layouts);
  std::shared_ptr<RenderPipeline> create_render_pipeline(RenderPipelineDescriptor desc);

  // Queue operations.
  virtual void write_buffer(Buffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes) = 0;
  // Tightly packed RGBA rows, top row first, covering the whole texture.
  void write_texture(Texture& texture, std::span<const std::byte> pixels);
  // `height` whole rows from row `y` down, tightly packed.
  virtual void write_texture_rows(Texture& texture, std::uint32_t y, std::uint32_t height,
                                  std::span<const std::byte> pixels) = 0;
  virtual void submit(CommandBuffer commands) = 0;
  // The texture's pixels, top row first (a test and tool read-back, not a frame path).
  virtual std::vector<std::uint8_t> read_texture(Texture& texture) = 0;

 protected:
  virtual std::unique_ptr<Native> make_buffer(const BufferDescriptor& desc) = 0;
  virtual std::unique_ptr<Native> make_texture(const TextureDescriptor& desc) = 0;
  virtual std::unique_ptr<Native> make_view(const Texture& texture) = 0;
  virtual std::unique_ptr<Native> make_sampler(const SamplerDescriptor& desc) = 0;
  virtual std::unique_ptr<Native> make_pipeline(const RenderPipelineDescriptor& desc) = 0;
};

}  // namespace qelt2::gpu
