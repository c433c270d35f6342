#pragma once

namespace qelt2::gpu::shaders {

// The vertex stage of every full-screen pass: the quad's clip position and uv, passed on.
inline constexpr const char* fullscreen_vertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 v_uv;
void main() {
  gl_Position = qelt_target(vec4(position, 0.0, 1.0));
  v_uv = uv;
}
)";

}  // namespace qelt2::gpu::shaders
