/*
 * Merges draw commands into geometry batches while keeping the order in which overlapping things
 * must appear. build() makes one pass over the lists, or two when the atlas starts over. In a
 * pass, the occlusion scan of a list comes first, then the start copied from the last build, then
 * the other commands one by one. Geometry goes to the batch last chosen with batch_for and reached
 * through current(), so a flush calls for a new choice before more is written. flush() turns the
 * pending batches into entries of batches_, which build() hands out at the end.
 */
#include "qelt2/render/batcher/batcher.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/fatal.h"
#include "qelt2/render/batcher/batch_split.h"
#include "qelt2/text/font_atlas.h"

namespace qelt2::render::batcher {

namespace {

// The least room of a new batch: 256 vertices make 64 quads, which use 64 * 6 = 384 indices.
constexpr std::size_t PENDING_VERTICES = 256;
constexpr std::size_t PENDING_INDICES = 384;
// Up to this many pending batches a linear search beats hashing the key.
constexpr std::size_t LINEAR_LOOKUP = 8;

}  // namespace

Batcher::Batcher() = default;

std::vector<DrawBatch> Batcher::build(const display_list::DisplayList& list,
                                      text::FontAtlas& atlas) {
  // What the last build recorded becomes the hints of this one, and the other map starts empty to
  // record anew.
  std::swap(size_hints_, next_size_hints_);
  next_size_hints_.clear();

  const std::uint64_t n = frame_++;
  std::uint64_t generation = atlas.generation();
  add_lists(list, atlas);
  // Runs drawn before the page started over point into the dropped page: a second pass lays
  // them out again. A frame whose glyphs need more than a whole page is not retried further,
  // nor kept.
  if (atlas.generation() != generation) {
    generation = atlas.generation();
    add_lists(list, atlas);
  }
  if (atlas.generation() == generation) {
    kept_.keep(list.commands(), batches_, setting(atlas));
  } else {
    kept_.forget();
  }
  // The texts copied from the last build are still shown: their runs count as used.
  keep_copied_runs(list.commands(), atlas);
  glyph_runs_.evict(n);
  // This leaves batches_ moved from; add_lists clears it before it is filled again.
  return std::move(batches_);
}

KeptBuild::Setting Batcher::setting(const text::FontAtlas& atlas) const {
  return {scale_factor_, scene_size_, atlas.generation()};
}

std::size_t Batcher::copy_kept_start(std::span<const DrawCommand> commands, text::FontAtlas& atlas) {
  const std::optional<KeptBuild::Mark> from = kept_.common_start(commands, occlusion_.hidden_flags(), setting(atlas));
  kept_.begin(from, occlusion_.hidden_flags());
  if (!from) return 0;
  kept_.copy_to(*from, batches_, *spares_);
  // The copied commands are not batched again, but the transform and opacity they set must hold
  // for the first command that is.
  for (std::size_t i = 0; i < from->command; ++i) paint_.apply(commands[i]);
  return from->command;
}

void Batcher::add_lists(const display_list::DisplayList& list, text::FontAtlas& atlas) {
  // A second pass of the same build starts here too, so everything the first one left must go.
  batches_.clear();
  pending_.clear();
  pending_keys_.clear();
  pending_index_.clear();
  current_.reset();
  paint_.reset();

  add_commands(list.commands(), atlas, true);
  for (const auto& layer : list.layers()) add_commands(layer, atlas, false);
}

void Batcher::add_commands(std::span<const DrawCommand> commands, text::FontAtlas& atlas, bool first) {
  // The scan must come before copy_kept_start, which compares the hidden flags it leaves. Layers
  // are scanned with a size of 0 × 0, and only the root list sets the background.
  occlusion_.scan(commands, paint_, first ? scene_size_ : display_list::Point{0, 0});
  if (first) background_ = occlusion_.background();
  for (std::size_t i = first ? copy_kept_start(commands, atlas) : 0; i < commands.size(); ++i) {
    // With nothing pending, batches_ holds all that the commands before `i` gave, so a later build
    // can take up from here.
    if (first && pending_.empty()) kept_.mark(i, batches_);
    hide_geometry_ = occlusion_.hidden(i);
    add_command(commands[i], atlas);
  }
  hide_geometry_ = false;
  flush();
  if (first) kept_.mark(commands.size(), batches_);
}

void Batcher::batch_for(BatchKind kind, std::optional<std::uint32_t> texture,
                        const ClipRect& clip) {
  const BatchKey key{texture, clip, kind};
  current_ = find_pending(key);
  if (current_) return;
  // An index and not a pointer, because opening another batch can move the elements of pending_.
  current_ = pending_.size();
  pending_index_.emplace(key, pending_.size());
  pending_keys_.push_back(key);
  PendingBatch& batch = pending_.emplace_back();
  // Last frame's size for this key spares the growth copies of a steady frame.
  const auto hint = size_hints_.find(key);
  const std::size_t vertices = hint == size_hints_.end() ? 0 : hint->second;
  batch.vertices = spares_->vertices(std::max(PENDING_VERTICES, vertices));
  // A quad has six indices to four vertices: a hint of 1000 vertices asks for 1500 indices.
  batch.indices = spares_->indices(std::max(PENDING_INDICES, vertices / 2 * 3));
}

std::optional<std::size_t> Batcher::find_pending(const BatchKey& key) const {
  if (pending_keys_.size() <= LINEAR_LOOKUP) {
    for (std::size_t i = pending_keys_.size(); i-- > 0;)
      if (pending_keys_[i] == key) return i;
    return std::nullopt;
  }
  // batch_for enters every key in the map from the first on, so it is complete when a ninth key
  // ends the linear search.
  const auto it = pending_index_.find(key);
  if (it == pending_index_.end()) return std::nullopt;
  return it->second;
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
  // Joined or split batches leave their storage behind.
  for (PendingBatch& pending : pending_) spares_->give(std::move(pending.vertices), std::move(pending.indices));
  pending_.clear();
  pending_keys_.clear();
  pending_index_.clear();
}

void Batcher::emit_flushed(const BatchKey& key, PendingBatch& pending) {
  // A batch whose commands were all hidden was opened but got no geometry.
  if (pending.vertices.empty()) return;
  // Taken before joining or splitting, since the hint sizes pending storage. When a key is flushed
  // several times in a build, the last size stays.
  next_size_hints_[key] = pending.vertices.size();
  if (join_last(key, pending)) return;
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

// Only the last batch is tried, so that geometry does not move ahead of something drawn in
// between. An effect marker at the end is no geometry and so prevents the join.
bool Batcher::join_last(const BatchKey& key, const PendingBatch& pending) {
  auto* last = batches_.empty() ? nullptr : std::get_if<DrawBatch::Geometry>(&batches_.back().value);
  if (last == nullptr || BatchKey{last->texture, last->clip, last->kind} != key ||
      last->vertices.size() + pending.vertices.size() > MAX_BATCH_VERTICES)
    return false;
  const auto base = static_cast<std::uint32_t>(last->vertices.size());
  last->vertices.insert(last->vertices.end(), pending.vertices.begin(), pending.vertices.end());
  last->indices.reserve(last->indices.size() + pending.indices.size());
  // The appended vertices start at `base`: after a batch of 8 vertices, index 2 becomes 10.
  for (std::uint32_t index : pending.indices) last->indices.push_back(base + index);
  return true;
}

display_list::Point Batcher::map(display_list::Point p) const { return paint_.map(p); }

qelt2::Color Batcher::faded(const Color& color) const {
  return {color.r, color.g, color.b, color.a * paint_.opacity()};
}

std::array<float, 4> Batcher::scaled(const CornerRadii& r) const {
  const float s = scale_factor_;
  return {r.top_left * s, r.top_right * s, r.bottom_right * s, r.bottom_left * s};
}

Batcher::Box Batcher::mapped_box(const Quad& quad) const {
  Box box;
  // All four corners count, as a rotation can make any of them the outermost.
  for (const auto& corner : quad.corners) {
    const display_list::Point p = map(corner);
    box = box.united({p.x, p.y, p.x, p.y});
  }
  return box;
}

// True for a line, image, text or glow under `box`, which would come out above a shape added to
// the same flush group. Boxes that merely touch do not overlap.
bool Batcher::covers_later_kinds(const Box& box) const {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (rank(pending_keys_[i].kind) > rank(BatchKind::Rect) && pending_[i].box.overlaps(box)) return true;
  }
  return false;
}

void Batcher::emit_quad(const Quad& quad) {
  PendingBatch& batch = current();
  // Done before the hidden check, so that a hidden command affects later flushes just as a visible
  // one does.
  if (rank(pending_keys_[*current_].kind) > rank(BatchKind::Rect)) batch.box = batch.box.united(mapped_box(quad));
  if (hide_geometry_) return;
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  const display_list::Point uvs[] = {
      quad.uv0, {quad.uv1.x, quad.uv0.y}, quad.uv1, {quad.uv0.x, quad.uv1.y}};
  const float opacity = paint_.opacity();
  for (int i = 0; i < 4; ++i) {
    const display_list::Point p = map(quad.corners[i]);
    const Color& c = quad.colors[i];
    // The opacity is applied here, so quads must come with unfaded colors or it would count twice.
    batch.vertices.push_back({{p.x, p.y}, {uvs[i].x, uvs[i].y}, {c.r, c.g, c.b, c.a * opacity},
                              quad.data, quad.data2});
  }
  // Two triangles sharing the diagonal from top-left to bottom-right; the second quad of a batch
  // gets 4, 5, 6, 4, 6, 7.
  for (std::uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + offset);
}

}  // namespace qelt2::render::batcher
