#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qelt2::gpu {

enum class TextureFormat : std::uint8_t { Rgba8Unorm, Rgba8UnormSrgb, Bgra8Unorm, Bgra8UnormSrgb };

bool is_srgb(TextureFormat format);

namespace BufferUsage {
inline constexpr std::uint32_t Vertex = 1;
inline constexpr std::uint32_t Index = 2;
inline constexpr std::uint32_t Uniform = 4;
inline constexpr std::uint32_t CopySrc = 8;
inline constexpr std::uint32_t CopyDst = 16;
}  // namespace BufferUsage

namespace TextureUsage {
inline constexpr std::uint32_t CopySrc = 1;
inline constexpr std::uint32_t CopyDst = 2;
inline constexpr std::uint32_t TextureBinding = 4;
inline constexpr std::uint32_t RenderAttachment = 8;
}  // namespace TextureUsage

struct Extent {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  bool operator==(const Extent&) const = default;
};

struct ColorValue {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;
  bool operator==(const ColorValue&) const = default;
};

enum class FilterMode : std::uint8_t { Nearest, Linear };

struct SamplerDescriptor {
  std::string label;
  FilterMode mag_filter = FilterMode::Linear;
  FilterMode min_filter = FilterMode::Linear;
  FilterMode mipmap_filter = FilterMode::Nearest;
  float lod_min_clamp = 0;
  float lod_max_clamp = 32;
};

struct BufferDescriptor {
  std::string label;
  std::uint64_t size = 0;
  std::uint32_t usage = 0;
};

struct TextureDescriptor {
  std::string label;
  Extent size;
  TextureFormat format = TextureFormat::Rgba8Unorm;
  std::uint32_t usage = 0;
};

enum class BindingType : std::uint8_t { UniformBuffer, Texture, Sampler };

struct BindGroupLayoutEntry {
  std::uint32_t binding = 0;
  BindingType type = BindingType::UniformBuffer;
  bool has_dynamic_offset = false;
  std::uint64_t min_binding_size = 0;
  bool operator==(const BindGroupLayoutEntry&) const = default;
};

enum class BlendFactor : std::uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha };

struct BlendComponent {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::Zero;
  bool operator==(const BlendComponent&) const = default;
};

struct BlendState {
  BlendComponent color;
  BlendComponent alpha;
  bool operator==(const BlendState&) const = default;
};

enum class VertexFormat : std::uint8_t { Float32x2, Float32x4 };

struct VertexAttribute {
  VertexFormat format = VertexFormat::Float32x2;
  std::uint32_t offset = 0;
  std::uint32_t location = 0;
  bool operator==(const VertexAttribute&) const = default;
};

struct VertexLayout {
  std::uint32_t array_stride = 0;
  std::vector<VertexAttribute> attributes;
  bool operator==(const VertexLayout&) const = default;
};

// A texture, or a sampler, of a shader named for the back end: the GLSL back end binds the
// combined sampler uniform `name` to the texture and sampler of these two bindings.
struct ShaderTextureBinding {
  std::uint32_t group = 0;
  std::uint32_t texture_binding = 0;
  std::uint32_t sampler_binding = 1;
  std::string name;
};

struct ShaderBufferBinding {
  std::uint32_t group = 0;
  std::uint32_t binding = 0;
  std::string name;
};

// One program with its "vs_main" and "fs_main" stages. The GLSL texts leave out the version line
// (the back end adds it) and write `gl_Position = qelt_target(clip)` so that offscreen targets
// keep the top-down row order of the surface.
struct ShaderModuleDescriptor {
  std::string label;
  std::string vertex_source;
  std::string fragment_source;
  std::vector<ShaderBufferBinding> buffers;
  std::vector<ShaderTextureBinding> textures;
};

struct ScissorRect {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const ScissorRect&) const = default;
};

}  // namespace qelt2::gpu
