/*
 * Builds the shared GPU objects on top of the back end's make functions. Buffers, textures,
 * samplers and pipelines get a native part made from their descriptor, which is then stored beside
 * it. Layouts, bind groups and shader modules are plain data with no native part. A view copies
 * what it needs from its texture and keeps that texture alive.
 */
#include "qelt2/gpu/device.h"

#include "qelt2/core/fatal.h"
#include "qelt2/gpu/size_limits.h"

namespace qelt2::gpu {

bool is_srgb(TextureFormat format) {
  return format == TextureFormat::Rgba8UnormSrgb || format == TextureFormat::Bgra8UnormSrgb;
}

std::shared_ptr<Buffer> Device::create_buffer(BufferDescriptor desc) {
  auto buffer = std::make_shared<Buffer>();
  // The native part is made first, because the next line moves the descriptor away.
  buffer->native = make_buffer(desc);
  buffer->desc = std::move(desc);
  return buffer;
}

std::shared_ptr<Buffer> Device::create_buffer_init(std::string label, std::uint32_t usage,
                                                   std::span<const std::byte> contents) {
  // The buffer is exactly as large as the contents, so the write at offset 0 fills it; empty
  // contents give a buffer of size 0 and no write.
  auto buffer = create_buffer({std::move(label), contents.size(), usage});
  if (!contents.empty()) write_buffer(*buffer, 0, contents);
  return buffer;
}

void Device::write_texture(Texture& texture, std::span<const std::byte> pixels) {
  write_texture_rows(texture, 0, texture.desc.size.height, pixels);
}

std::shared_ptr<Texture> Device::create_texture(TextureDescriptor desc) {
  // The size is adjusted before anything else uses it, so the native texture, the stored
  // descriptor and later views agree. Callers should read the size from the texture, as it may
  // differ from the one they asked for.
  desc.size = usable_extent(desc.size);
  auto texture = std::make_shared<Texture>();
  texture->native = make_texture(desc);
  texture->desc = std::move(desc);
  return texture;
}

std::shared_ptr<TextureView> Device::create_view(const std::shared_ptr<Texture>& texture) {
  auto view = std::make_shared<TextureView>();
  view->texture = texture;
  view->size = texture->desc.size;
  view->presents = texture->presents;
  view->native = make_view(*texture);
  return view;
}

std::shared_ptr<Sampler> Device::create_sampler(SamplerDescriptor desc) {
  auto sampler = std::make_shared<Sampler>();
  sampler->native = make_sampler(desc);
  sampler->desc = std::move(desc);
  return sampler;
}

std::shared_ptr<BindGroupLayout> Device::create_bind_group_layout(std::string label,
                                                                  std::vector<BindGroupLayoutEntry> entries) {
  return std::make_shared<BindGroupLayout>(BindGroupLayout{std::move(label), std::move(entries)});
}

std::shared_ptr<BindGroup> Device::create_bind_group(std::string label, std::shared_ptr<BindGroupLayout> layout,
                                                     std::vector<BindGroupEntry> entries) {
  // Just the number of entries is compared, not what they hold: two entries for a layout of three
  // are fatal. The check reads both arguments, so it must come before they are moved.
  if (entries.size() != layout->entries.size()) fatal("Bind group does not match its layout: " + label);
  return std::make_shared<BindGroup>(BindGroup{std::move(label), std::move(layout), std::move(entries)});
}

std::shared_ptr<ShaderModule> Device::create_shader_module(ShaderModuleDescriptor desc) {
  return std::make_shared<ShaderModule>(ShaderModule{std::move(desc)});
}

std::shared_ptr<PipelineLayout> Device::create_pipeline_layout(
    std::string label, std::vector<std::shared_ptr<BindGroupLayout>> layouts) {
  return std::make_shared<PipelineLayout>(PipelineLayout{std::move(label), std::move(layouts)});
}

std::shared_ptr<RenderPipeline> Device::create_render_pipeline(RenderPipelineDescriptor desc) {
  auto pipeline = std::make_shared<RenderPipeline>();
  pipeline->native = make_pipeline(desc);
  pipeline->desc = std::move(desc);
  return pipeline;
}

}  // namespace qelt2::gpu
