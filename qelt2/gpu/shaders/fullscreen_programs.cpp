#include <string>

#include "qelt2/gpu/shaders/fullscreen_vertex.h"
#include "qelt2/gpu/shaders/programs.h"

namespace qelt2::gpu::shaders {

namespace {

// The blur block and a clamped fetch from the source, which the blur and the reduction share.
constexpr const char* blur_inputs = R"(
layout(std140) uniform BlurUniforms {
  vec2 resolution;
  vec2 direction;
  float radius;
  float uv_scale;
  float extent;
  float _padding;
} b;
uniform sampler2D input_texture;
in vec2 v_uv;
out vec4 frag_color;
// A reduced image fills only part of its texture: taps stop at its edge as at the texture's.
vec4 tap(vec2 uv) {
  vec2 lo = 0.5 / b.resolution;
  return texture(input_texture, clamp(uv, lo, vec2(b.extent) - lo));
}
)";

constexpr const char* blur_fragment = R"(
float weight(int i, float sigma) {
  float fi = float(i);
  return exp(-fi * fi / (2.0 * sigma * sigma));
}
// Taps 1 to n on each side; each pair of neighbouring taps shares one linear fetch, placed
// between their texels by their weights.
void main() {
  float sigma = max(b.radius / 3.0, 0.5);
  vec2 step_uv = b.direction / b.resolution;
  int n = min(int(ceil(b.radius)), 32);
  vec2 uv = v_uv * b.uv_scale;
  vec4 sum = tap(uv);
  float weights = 1.0;
  for (int i = 1; i <= n; i += 2) {
    float w1 = weight(i, sigma);
    float w2 = i < n ? weight(i + 1, sigma) : 0.0;
    float w = w1 + w2;
    vec2 offset = step_uv * (float(i) + w2 / w);
    sum += (tap(uv + offset) + tap(uv - offset)) * w;
    weights += 2.0 * w;
  }
  frag_color = sum / weights;
}
)";

// A reduced image drawn at full size, each pixel between the texels around it.
constexpr const char* enlarge_fragment = R"(
void main() { frag_color = tap(v_uv * b.uv_scale); }
)";

// A texel of the reduced copy is the mean of the block of source texels under it: four linear
// fetches, each midway between four of them. `uv_scale` is the block's side.
constexpr const char* reduce_fragment = R"(
void main() {
  vec2 uv = v_uv * b.uv_scale;
  vec2 d = vec2(0.25 * b.uv_scale) / b.resolution;
  frag_color = 0.25 * (tap(uv - d) + tap(uv + d) + tap(uv + vec2(d.x, -d.y)) + tap(uv + vec2(-d.x, d.y)));
}
)";

constexpr const char* blit_fragment = R"(
uniform sampler2D source_texture;
in vec2 v_uv;
out vec4 frag_color;
void main() { frag_color = texture(source_texture, v_uv); }
)";

ShaderModuleDescriptor fullscreen(std::string label, std::string fragment) {
  ShaderModuleDescriptor desc;
  desc.label = std::move(label);
  desc.vertex_source = fullscreen_vertex;
  desc.fragment_source = std::move(fragment);
  return desc;
}

ShaderModuleDescriptor with_blur_inputs(std::string label, const char* main) {
  auto desc = fullscreen(std::move(label), std::string(blur_inputs) + main);
  desc.buffers = {{0, 0, "BlurUniforms"}};
  desc.textures = {{1, 0, 1, "input_texture"}};
  return desc;
}

}  // namespace

ShaderModuleDescriptor blur_program() { return with_blur_inputs("Blur Shader", blur_fragment); }

ShaderModuleDescriptor enlarge_program() { return with_blur_inputs("Enlarge Shader", enlarge_fragment); }

ShaderModuleDescriptor reduce_program() { return with_blur_inputs("Reduce Shader", reduce_fragment); }

ShaderModuleDescriptor blit_program() {
  auto desc = fullscreen("Blit Shader", blit_fragment);
  desc.textures = {{0, 0, 1, "source_texture"}};
  return desc;
}

}  // namespace qelt2::gpu::shaders
