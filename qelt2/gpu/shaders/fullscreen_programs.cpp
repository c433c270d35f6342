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
  float weights;
  vec4 taps[8];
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

// The taps' pairs on each side, each pair one linear fetch, as the block gives them.
constexpr const char* blur_fragment = R"(
void main() {
  vec2 step_uv = b.direction / b.resolution;
  int pairs = (min(int(ceil(b.radius)), 32) + 1) / 2;
  vec2 uv = v_uv * b.uv_scale;
  vec4 sum = tap(uv);
  for (int j = 0; j < pairs; ++j) {
    vec4 row = b.taps[j / 2];
    vec2 pair = (j % 2 == 0) ? row.xy : row.zw;
    vec2 offset = step_uv * pair.x;
    sum += (tap(uv + offset) + tap(uv - offset)) * pair.y;
  }
  frag_color = sum / b.weights;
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
