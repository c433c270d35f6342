#pragma once

#include <cstdint>
#include <vector>

#include "qelt2/render/batcher/draw_batch.h"
#include "qelt2/render/batcher/vertex.h"

namespace qelt2::render::batcher {

// The vertex and index storage of batches no longer needed, emptied with its capacity kept, so
// that the next build fills it instead of allocating anew each frame.
class BatchSpares {
 public:
  // The batches of a frame that is gone. What the frame built since did not take back goes:
  // at most one frame's storage is held.
  void give_frame(std::vector<DrawBatch> batches);
  // Storage a build has emptied itself, for the rest of it.
  void give(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  // Empty, with room for at least `room`; the storage of the first batch given back when there
  // is one.
  std::vector<Vertex> vertices(std::size_t room);
  std::vector<std::uint32_t> indices(std::size_t room);
  std::size_t held() const { return vertices_.size(); }

 private:
  // Taken from the back.
  std::vector<std::vector<Vertex>> vertices_;
  std::vector<std::vector<std::uint32_t>> indices_;
};

}  // namespace qelt2::render::batcher
