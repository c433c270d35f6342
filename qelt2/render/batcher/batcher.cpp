#include "qelt2/render/batcher/batcher.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/fatal.h"
#include "qelt2/render/batcher/batch_split.h"

namespace qelt2::render::batcher {

namespace {

constexpr std::size_t PENDING_VERTICES = 256;
constexpr std::size_t PENDING_INDICES = 384;

}  // namespace

Batcher::Batcher() = default;

std::vector<DrawBatch> Batcher::build(const display_list::DisplayList& list,
                                      GlyphRunSource& glyphs) {
  batches_.clear();
  pending_.clear();
  pending_keys_.clear();
  pending_index_.clear();
  current_.reset();
  opacity_ = 1;
  opacity_stack_.clear();
  transform_ = {};
  transform_stack_.clear();

  const std::uint64_t n = frame_++;
  if (n % 4 == 3) evict_glyph_runs(n);

  add_commands(list.commands(), glyphs);
  for (const auto& layer : list.layers()) add_commands(layer, glyphs);
  return std::move(batches_);
}

void Batcher::add_commands(std::span<const DrawCommand> commands, GlyphRunSource& glyphs) {
  for (const DrawCommand& command : commands) add_command(command, glyphs);
  flush();
}

void Batcher::batch_for(BatchKind kind, std::optional<std::uint32_t> texture,
                        const ClipRect& clip) {
  const BatchKey key{texture, clip, kind};
  const auto [it, inserted] = pending_index_.try_emplace(key, pending_.size());
  if (inserted) {
    pending_keys_.push_back(key);
    PendingBatch& batch = pending_.emplace_back();
    batch.vertices.reserve(PENDING_VERTICES);
    batch.indices.reserve(PENDING_INDICES);
  }
  current_ = it->second;
}

Batcher::PendingBatch& Batcher::current() {
  if (!current_ || *current_ >= pending_.size()) fatal("Batcher: geometry without a current batch");
  return pending_[*current_];
}

void Batcher::flush() {
  current_.reset();
  if (pending_.empty()) return;
  flush_order(pending_keys_, flush_order_);
  for (std::size_t i : flush_order_) emit_flushed(pending_keys_[i], pending_[i]);
  pending_.clear();
  pending_keys_.clear();
  pending_index_.clear();
}

void Batcher::emit_flushed(const BatchKey& key, PendingBatch& pending) {
  if (pending.vertices.empty()) return;
  if (pending.vertices.size() <= MAX_BATCH_VERTICES) {
    batches_.push_back({DrawBatch::Geometry{std::move(pending.vertices), std::move(pending.indices),
                                            key.texture, key.clip, key.kind}});
    return;
  }
  for (GeometryChunk& chunk : split_geometry(pending.vertices, pending.indices, MAX_BATCH_VERTICES)) {
    batches_.push_back({DrawBatch::Geometry{std::move(chunk.vertices), std::move(chunk.indices),
                                            key.texture, key.clip, key.kind}});
  }
}

display_list::Point Batcher::map(display_list::Point p) const {
  return transform_.is_identity() ? p : transform_.apply(p);
}

qelt2::Color Batcher::faded(const Color& color) const {
  return {color.r, color.g, color.b, color.a * opacity_};
}

std::array<float, 4> Batcher::scaled(const CornerRadii& r) const {
  const float s = scale_factor_;
  return {r.top_left * s, r.top_right * s, r.bottom_right * s, r.bottom_left * s};
}

void Batcher::emit_quad(const Quad& quad) {
  PendingBatch& batch = current();
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  const display_list::Point uvs[] = {
      quad.uv0, {quad.uv1.x, quad.uv0.y}, quad.uv1, {quad.uv0.x, quad.uv1.y}};
  for (int i = 0; i < 4; ++i) {
    const display_list::Point p = map(quad.corners[i]);
    const Color c = faded(quad.colors[i]);
    batch.vertices.push_back(
        {{p.x, p.y}, {uvs[i].x, uvs[i].y}, {c.r, c.g, c.b, c.a}, quad.data, quad.data2});
  }
  for (std::uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + offset);
}

}  // namespace qelt2::render::batcher
