/*
 * Cuts indexed triangles into pieces that each fit a vertex limit. split_geometry drops unusable
 * triangles and feeds the others in input order to a ChunkBuilder, which closes its open chunk
 * when the next triangle would not fit. A vertex used in several chunks is copied into each of
 * them.
 */
#include "qelt2/render/batcher/batch_split.h"

#include <algorithm>
#include <limits>

namespace qelt2::render::batcher {

namespace {

constexpr std::uint32_t UNMAPPED = std::numeric_limits<std::uint32_t>::max();

// Builds one chunk at a time; `remap` maps an input vertex to its index in the open chunk.
class ChunkBuilder {
 public:
  ChunkBuilder(std::span<const Vertex> vertices, std::size_t max_vertices)
      : vertices_(vertices), max_vertices_(max_vertices), remap_(vertices.size(), UNMAPPED) {}

  void add_triangle(const std::uint32_t* triangle) {
    // Counted before anything is mapped, so that a triangle is not cut: at a limit of 4, a chunk
    // holding vertices 0 to 3 closes before (0, 3, 4), which becomes (0, 1, 2) in the next.
    if (chunk_.vertices.size() + new_vertices(triangle) > max_vertices_) close_chunk();
    for (int i = 0; i < 3; ++i) chunk_.indices.push_back(map(triangle[i]));
  }

  std::vector<GeometryChunk> finish() {
    close_chunk();
    return std::move(chunks_);
  }

 private:
  std::size_t new_vertices(const std::uint32_t* t) const {
    std::size_t count = 0;
    for (int i = 0; i < 3; ++i) {
      // A vertex repeated within the triangle is still unmapped here but takes only one place.
      const bool repeated = (i > 0 && t[i] == t[0]) || (i > 1 && t[i] == t[1]);
      if (remap_[t[i]] == UNMAPPED && !repeated) ++count;
    }
    return count;
  }

  std::uint32_t map(std::uint32_t index) {
    if (remap_[index] == UNMAPPED) {
      remap_[index] = static_cast<std::uint32_t>(chunk_.vertices.size());
      chunk_.vertices.push_back(vertices_[index]);
      touched_.push_back(index);
    }
    return remap_[index];
  }

  void close_chunk() {
    if (chunk_.indices.empty()) return;
    // Resetting just the touched entries spares a pass over the whole input for each chunk.
    for (std::uint32_t index : touched_) remap_[index] = UNMAPPED;
    touched_.clear();
    chunks_.push_back(std::move(chunk_));
    chunk_ = {};
  }

  std::span<const Vertex> vertices_;
  std::size_t max_vertices_;
  std::vector<std::uint32_t> remap_;
  std::vector<std::uint32_t> touched_;
  GeometryChunk chunk_;
  std::vector<GeometryChunk> chunks_;
};

}  // namespace

std::vector<GeometryChunk> split_geometry(std::span<const Vertex> vertices,
                                          std::span<const std::uint32_t> indices,
                                          std::size_t max_vertices) {
  // A triangle can need three vertices, so a lower limit is raised to 3.
  ChunkBuilder builder(vertices, std::max<std::size_t>(max_vertices, 3));
  for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const std::uint32_t* triangle = &indices[i];
    if (std::any_of(triangle, triangle + 3, [&](std::uint32_t v) { return v >= vertices.size(); }))
      continue;
    builder.add_triangle(triangle);
  }
  return builder.finish();
}

}  // namespace qelt2::render::batcher
