#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qelt2/render/batcher/vertex.h"

namespace qelt2::render::batcher {

struct GeometryChunk {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

// Cuts a triangle list into chunks of at most `max_vertices` vertices, each triangle whole in
// one chunk with its indices rebased; vertices are copied in order of first use. Indices past
// the vertex array and a trailing partial triangle are dropped.
std::vector<GeometryChunk> split_geometry(std::span<const Vertex> vertices,
                                          std::span<const std::uint32_t> indices,
                                          std::size_t max_vertices);

}  // namespace qelt2::render::batcher
