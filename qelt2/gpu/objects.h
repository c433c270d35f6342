#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/gpu/types.h"

namespace qelt2::gpu {

// The back end's own part of an object (a GL name, a recorded id); freed with the object.
struct Native {
  virtual ~Native() = default;
};

struct Buffer {
  BufferDescriptor desc;
  std::unique_ptr<Native> native;
};

struct Texture {
  TextureDescriptor desc;
  // Drawn the way a window shows it (rows bottom-up in GL terms): an offscreen surface.
  bool presents = false;
  std::unique_ptr<Native> native;
};

// A view of a whole texture; `texture` is empty for a window's own surface.
struct TextureView {
  std::shared_ptr<Texture> texture;
  Extent size;
  bool presents = false;  // as Texture::presents; true for a window's framebuffer
  std::unique_ptr<Native> native;
};

struct Sampler {
  SamplerDescriptor desc;
  std::unique_ptr<Native> native;
};

struct BindGroupLayout {
  std::string label;
  std::vector<BindGroupLayoutEntry> entries;
};

struct BufferBinding {
  std::shared_ptr<Buffer> buffer;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;  // 0: to the end of the buffer
};

using BindingResource =
    std::variant<BufferBinding, std::shared_ptr<TextureView>, std::shared_ptr<Sampler>>;

struct BindGroupEntry {
  std::uint32_t binding = 0;
  BindingResource resource;
};

struct BindGroup {
  std::string label;
  std::shared_ptr<BindGroupLayout> layout;
  std::vector<BindGroupEntry> entries;
};

struct ShaderModule {
  ShaderModuleDescriptor desc;
};

struct PipelineLayout {
  std::string label;
  std::vector<std::shared_ptr<BindGroupLayout>> bind_group_layouts;
};

struct RenderPipelineDescriptor {
  std::string label;
  std::shared_ptr<PipelineLayout> layout;
  std::shared_ptr<ShaderModule> module;
  VertexLayout vertex;
  TextureFormat format = TextureFormat::Rgba8Unorm;
  BlendState blend;
};

struct RenderPipeline {
  RenderPipelineDescriptor desc;
  std::unique_ptr<Native> native;
};

}  // namespace qelt2::gpu
