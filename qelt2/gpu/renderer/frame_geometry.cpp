/*
 * Collects a frame's batches in CPU vectors and writes them to the GPU in one go. Call clear, then
 * add for each batch, then upload. The ranges that add returns are positions in the whole frame,
 * and the buffers are to be fetched after upload, which may replace them.
 */
#include "qelt2/gpu/renderer/frame_geometry.h"

#include <algorithm>
#include <bit>

#include "qelt2/gpu/bytes.h"

namespace qelt2::gpu::renderer {

namespace {

// A buffer that holds `bytes`, the one kept while it does; a new one has room to grow into.
void ensure_room(Device& device, std::shared_ptr<Buffer>& buffer, const char* label, std::uint32_t usage,
                 std::uint64_t bytes) {
  if (buffer && buffer->desc.size >= bytes) return;
  // Old contents are not carried over, since upload rewrites everything from offset 0. 5000 bytes
  // get a buffer of 8192, 100 bytes one of 4096.
  buffer = device.create_buffer({label, std::bit_ceil(std::max<std::uint64_t>(bytes, 4096)), usage | BufferUsage::CopyDst});
}

}  // namespace

void FrameGeometry::clear() {
  vertices_.clear();
  indices_.clear();
}

FrameGeometry::Range FrameGeometry::add(std::span<const render::batcher::Vertex> vertices,
                                        std::span<const std::uint32_t> indices) {
  const Range range{static_cast<std::uint32_t>(vertices_.size()), static_cast<std::uint32_t>(indices_.size())};
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // With 4 vertices already added, indices 0, 1, 2 become 4, 5, 6.
  for (const std::uint32_t index : indices) indices_.push_back(range.first_vertex + index);
  return range;
}

void FrameGeometry::upload(Device& device) {
  if (vertices_.empty()) return;
  const auto vertex_bytes = bytes_of(vertices_);
  const auto index_bytes = bytes_of(indices_);
  ensure_room(device, vertex_buffer_, "Vertex Buffer", BufferUsage::Vertex, vertex_bytes.size());
  ensure_room(device, index_buffer_, "Index Buffer", BufferUsage::Index, index_bytes.size());
  device.write_buffer(*vertex_buffer_, 0, vertex_bytes);
  if (!index_bytes.empty()) device.write_buffer(*index_buffer_, 0, index_bytes);
}

}  // namespace qelt2::gpu::renderer
