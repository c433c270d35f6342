/*
 * Recycles the vertex and index vectors of dropped batches through two stacks, so that later
 * batches fill storage already allocated.
 */
#include "qelt2/render/batcher/batch_spares.h"

#include <utility>

namespace qelt2::render::batcher {

namespace {

template <typename T>
std::vector<T> take(std::vector<std::vector<T>>& held, std::size_t room) {
  std::vector<T> out;
  if (!held.empty()) {
    out = std::move(held.back());
    held.pop_back();
  }
  // With nothing held this allocates a new vector; a reused one grows only when its capacity is
  // below `room`.
  out.reserve(room);
  return out;
}

}  // namespace

void BatchSpares::give_frame(std::vector<DrawBatch> batches) {
  vertices_.clear();
  indices_.clear();
  // Walked backwards so that the first batch's storage ends up at the back, where take() finds it
  // first.
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    if (auto* g = std::get_if<DrawBatch::Geometry>(&it->value)) give(std::move(g->vertices), std::move(g->indices));
  }
}

void BatchSpares::give(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  if (vertices.capacity() == 0 && indices.capacity() == 0) return;
  vertices.clear();
  indices.clear();
  vertices_.push_back(std::move(vertices));
  indices_.push_back(std::move(indices));
}

std::vector<Vertex> BatchSpares::vertices(std::size_t room) { return take(vertices_, room); }

std::vector<std::uint32_t> BatchSpares::indices(std::size_t room) { return take(indices_, room); }

}  // namespace qelt2::render::batcher
