#pragma once

#include <array>
#include <cstddef>

namespace qelt2::render::batcher {

// The GPU vertex of every geometry batch: 64 bytes, read by the shaders at locations 0 to 4.
struct Vertex {
  std::array<float, 2> position{};  // logical pixels, after the transform
  std::array<float, 2> uv{};
  std::array<float, 4> color{};  // straight RGBA, alpha already times the opacity
  std::array<float, 4> data{};
  std::array<float, 4> data2{};
  bool operator==(const Vertex&) const = default;
};

// `data2[0]` of a rect-program quad that is drawn as an outer box shadow.
inline constexpr float SHADOW_QUAD = -5;

static_assert(sizeof(Vertex) == 64);
static_assert(offsetof(Vertex, uv) == 8);
static_assert(offsetof(Vertex, color) == 16);
static_assert(offsetof(Vertex, data) == 32);
static_assert(offsetof(Vertex, data2) == 48);

}  // namespace qelt2::render::batcher
