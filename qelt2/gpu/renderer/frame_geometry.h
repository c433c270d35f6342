#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qelt2/gpu/device.h"
#include "qelt2/render/batcher/vertex.h"

namespace qelt2::gpu::renderer {

// The vertices and indices of a frame's drawn batches in one vertex and one index buffer, kept
// and grown from frame to frame and written once a frame: a buffer per batch and frame costs the
// driver a buffer made, filled and freed for each.
class FrameGeometry {
 public:
  struct Range {
    std::uint32_t first_vertex = 0;
    std::uint32_t first_index = 0;
  };

  // Starts a new frame's geometry.
  void clear();
  // Appends a batch; its indices, relative to its first vertex, are rebased onto the whole buffer
  // (draws with a base vertex are not supported).
  Range add(std::span<const render::batcher::Vertex> vertices, std::span<const std::uint32_t> indices);
  // Writes what was added, growing the buffers first when it does not fit.
  void upload(Device& device);

  const std::shared_ptr<Buffer>& vertex_buffer() const { return vertex_buffer_; }
  const std::shared_ptr<Buffer>& index_buffer() const { return index_buffer_; }

 private:
  std::vector<render::batcher::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::shared_ptr<Buffer> vertex_buffer_;
  std::shared_ptr<Buffer> index_buffer_;
};

}  // namespace qelt2::gpu::renderer
