#include "qelt2/gpu/renderer/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "qelt2/core/saturating.h"
#include "qelt2/gpu/renderer/effects.h"
#include "qelt2/gpu/renderer/scissor.h"

namespace qelt2::gpu::renderer {

namespace {

using render::batcher::DrawBatch;
using render::batcher::Vertex;
using render::display_list::LayerEffect;
using Geometry = DrawBatch::Geometry;

constexpr std::uint32_t UNBOUNDED = std::numeric_limits<std::uint32_t>::max();

// A box of logical positions, grown one vertex at a time.
struct Box {
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = std::numeric_limits<float>::lowest(), y1 = x1;

  void add(const Vertex& v) {
    x0 = nan_min(x0, v.position[0]);
    y0 = nan_min(y0, v.position[1]);
    x1 = nan_max(x1, v.position[0]);
    y1 = nan_max(y1, v.position[1]);
  }
  void add_triangle(const Geometry& g, std::size_t triangle) {
    for (std::size_t k = 0; k < 3; ++k) add(g.vertices[g.indices[3 * triangle + k]]);
  }
  Ink ink(const Geometry& g, float scale, Extent target) const {
    if (x0 > x1 || y0 > y1) return {};
    return drawn_ink({x0, y0, x1 - x0, y1 - y0}, g.clip, scale, target);
  }
};

// Logical pixels of reach as physical ones, rounded outwards.
std::uint32_t physical(float reach, float scale) {
  return saturating_cast<std::uint32_t>(std::ceil(reach * std::fmax(scale, 1.0f))) + 1;
}

// How far an effect spreads what is drawn inside it; UNBOUNDED for the post-process programs
// that move pixels or change with time.
std::uint32_t effect_spread(const LayerEffect& effect, float scale) {
  switch (effect.kind) {
    case LayerEffect::BLUR:
    case LayerEffect::GLOW: return physical(blur_spread(effect.a1), scale);
    case LayerEffect::DIRECTIONAL_BLUR: return physical(blur_spread(effect.a2), scale);
    // Its content is composited as drawn; what the backdrop reads is widened apart.
    case LayerEffect::BACKDROP_BLUR: return 0;
    case LayerEffect::LIST: {
      std::uint32_t sum = 0;
      // Inside a list a backdrop blur blurs the content.
      for (const LayerEffect& member : effect.list) {
        sum = saturating_add(sum, member.kind == LayerEffect::BACKDROP_BLUR ? physical(blur_spread(member.a1), scale)
                                                                            : effect_spread(member, scale));
      }
      return sum;
    }
    default: {
      const auto params = post_process_params(effect);
      return !params || keeps_pixels_local(params->effect_type) ? 0 : UNBOUNDED;
    }
  }
}

// Per batch, how far a change to it spreads through the effects it is drawn in.
void spreads(std::span<const DrawBatch> batches, float scale, std::vector<std::uint32_t>& out,
             std::vector<std::uint32_t>& open) {
  out.clear();
  open.clear();
  std::uint32_t current = 0;
  for (const DrawBatch& batch : batches) {
    if (const auto* begin = std::get_if<DrawBatch::BeginEffect>(&batch.value)) {
      open.push_back(current);
      current = saturating_add(current, effect_spread(begin->effect, scale));
    } else if (std::holds_alternative<DrawBatch::EndEffect>(batch.value) && !open.empty()) {
      out.push_back(current);
      current = open.back();
      open.pop_back();
      continue;
    }
    out.push_back(current);
  }
}

// Bit for bit, as the GPU reads them: far cheaper than sixteen float comparisons a vertex, and
// only a zero of the other sign, drawn the same, counts as changed.
bool same_vertices(std::span<const Vertex> a, std::span<const Vertex> b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

bool same_state(const Geometry& a, const Geometry& b) {
  return a.kind == b.kind && a.texture == b.texture && a.clip == b.clip;
}

bool same_batch(const DrawBatch& a, const DrawBatch& b) {
  const auto* ga = std::get_if<Geometry>(&a.value);
  const auto* gb = std::get_if<Geometry>(&b.value);
  if (ga != nullptr && gb != nullptr) {
    return same_state(*ga, *gb) && same_vertices(ga->vertices, gb->vertices) && ga->indices == gb->indices;
  }
  const auto* ea = std::get_if<DrawBatch::BeginEffect>(&a.value);
  const auto* eb = std::get_if<DrawBatch::BeginEffect>(&b.value);
  if (ea != nullptr && eb != nullptr) return ea->effect == eb->effect && ea->bounds == eb->bounds;
  return a.value.index() == b.value.index();
}

// Two batches that can stand for each other: geometry drawn with one state, whose changed
// triangles are found, or the same effect start or end.
bool pairable(const DrawBatch& a, const DrawBatch& b) {
  const auto* ga = std::get_if<Geometry>(&a.value);
  const auto* gb = std::get_if<Geometry>(&b.value);
  if (ga != nullptr && gb != nullptr) return same_state(*ga, *gb);
  return same_batch(a, b);
}

// The lengths of the common start and the common end of two sequences, which do not overlap.
template <typename Same>
std::pair<std::size_t, std::size_t> common_ends(std::size_t a, std::size_t b, const Same& same) {
  const std::size_t shorter = std::min(a, b);
  std::size_t start = 0;
  while (start < shorter && same(start, start)) ++start;
  std::size_t end = 0;
  while (end < shorter - start && same(a - 1 - end, b - 1 - end)) ++end;
  return {start, end};
}

// One triangle's pixels, widened by the blurs it is drawn in.
Ink triangle_ink(const Geometry& g, std::size_t triangle, std::uint32_t spread, float scale, Extent target) {
  Box box;
  box.add_triangle(g, triangle);
  return box.ink(g, scale, target).grown(spread, spread, target);
}

// The triangles that differ between two batches drawn with one state, each where it was and
// where it is: one batch holds text or boxes from all over the window.
void add_changed_triangles(const Geometry& a, const Geometry& b, std::uint32_t spread_a, std::uint32_t spread_b,
                           float scale, Extent target, DamageParts& damage) {
  const auto same = [&](std::size_t i, std::size_t j) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (!same_vertices({&a.vertices[a.indices[3 * i + k]], 1}, {&b.vertices[b.indices[3 * j + k]], 1})) return false;
    }
    return true;
  };
  const std::size_t na = a.indices.size() / 3, nb = b.indices.size() / 3;
  const auto [start, end] = common_ends(na, nb, same);
  const bool paired = na == nb;
  for (std::size_t i = start; i < na - end; ++i) {
    if (paired && same(i, i)) continue;
    damage.add(triangle_ink(a, i, spread_a, scale, target));
    if (paired) damage.add(triangle_ink(b, i, spread_b, scale, target));
  }
  if (paired) return;
  for (std::size_t i = start; i < nb - end; ++i) damage.add(triangle_ink(b, i, spread_b, scale, target));
}

// All that a batch draws, or, for an effect's start or end, all of the target.
Ink whole_batch(const DrawBatch& batch, std::uint32_t spread, float scale, Extent target) {
  const auto* geometry = std::get_if<Geometry>(&batch.value);
  if (geometry == nullptr) return Ink::whole(target);
  if (geometry->vertices.empty()) return {};
  return batch_ink(*geometry, scale, target).grown(spread, spread, target);
}

// A backdrop blur's region as drawn, how far around it its blur reads, and the block of the
// scene that a texel of its reduced copy averages.
struct Backdrop {
  Ink region;
  std::uint32_t reach = 0;
  std::uint32_t block = 1;
};

std::vector<Backdrop> backdrops(std::span<const DrawBatch> batches, float scale, Extent target) {
  std::vector<Backdrop> found;
  for (const DrawBatch& batch : batches) {
    const auto* begin = std::get_if<DrawBatch::BeginEffect>(&batch.value);
    if (begin == nullptr || begin->effect.kind != LayerEffect::BACKDROP_BLUR) continue;
    found.push_back({drawn_ink(begin->bounds, {}, scale, target), physical(backdrop_reach(begin->effect.a1), scale),
                     backdrop_block(begin->effect.a1)});
  }
  return found;
}

// A change under a backdrop blur's region changes the blurred backdrop as far around it as the
// blur reads: the part takes in that much of the region. The scene under the region is kept as
// it was before the region was drawn over it, so the rest of the region need not be redrawn. In
// drawing order, as a later region may blur an earlier one.
Ink with_backdrops(Ink part, std::span<const Backdrop> found, Extent target) {
  if (part.empty()) return part;
  for (const Backdrop& backdrop : found) {
    const Ink blurred = part.grown(backdrop.reach, backdrop.reach, target).intersected(backdrop.region);
    if (!blurred.empty()) part = part.united(blurred);
  }
  return part;
}

// Grown outwards to whole blocks of `block` pixels, as a reduced copy's texels lie on the scene.
Ink to_blocks(const Ink& part, std::uint32_t block, Extent target) {
  if (block <= 1) return part;
  const auto down = [block](std::uint32_t v) { return v / block * block; };
  const auto up = [block](std::uint32_t v, std::uint32_t end) { return std::min(end, saturating_add(v, block - 1) / block * block); };
  return {down(part.x0), down(part.y0), up(part.x1, target.width), up(part.y1, target.height)};
}

// Each part with what the backdrop blurs it reaches change. A part's blur passes read the kept
// scene around it, where another part may not yet have redrawn: any pixel of one part whose blur
// reads what another part changes lies in that other part's widening too, so the two overlap and
// are drawn as one. A reduced copy is kept by whole blocks, so a part holds whole blocks: none
// mixes pixels the frame redraws with last frame's, which the regions already cover.
DamageParts with_backdrops(const DamageParts& damage, std::span<const DrawBatch> batches, float scale, Extent target) {
  const std::vector<Backdrop> found = backdrops(batches, scale, target);
  if (found.empty()) return damage;
  std::uint32_t block = 1;
  for (const Backdrop& backdrop : found) block = std::max(block, backdrop.block);
  DamageParts widened;
  for (const Ink& part : damage.parts()) widened.add(to_blocks(with_backdrops(part, found, target), block, target));
  return widened;
}

bool samples(const Geometry& g, std::size_t triangle, const TexelChange& change) {
  float u0 = std::numeric_limits<float>::max(), v0 = u0;
  float u1 = std::numeric_limits<float>::lowest(), v1 = u1;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& uv = g.vertices[g.indices[3 * triangle + k]].uv;
    u0 = nan_min(u0, uv[0]), v0 = nan_min(v0, uv[1]);
    u1 = nan_max(u1, uv[0]), v1 = nan_max(v1, uv[1]);
  }
  // Touching is not sampling: tiles are drawn with nearest filtering from their own slots.
  return u0 < change.u1 && change.u0 < u1 && v0 < change.v1 && change.v0 < v1;
}

// The triangles of `batches` that sample any of the changed texels.
void sampling(std::span<const DrawBatch> batches, std::span<const std::uint32_t> spread,
              std::span<const TexelChange> changes, float scale, Extent target, DamageParts& damage) {
  if (changes.empty()) return;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const auto* g = std::get_if<Geometry>(&batches[i].value);
    if (g == nullptr || !g->texture) continue;
    for (const TexelChange& change : changes) {
      if (change.texture != *g->texture) continue;
      Box box;
      for (std::size_t t = 0; t < g->indices.size() / 3; ++t) {
        if (samples(*g, t, change)) box.add_triangle(*g, t);
      }
      damage.add(box.ink(*g, scale, target).grown(spread[i], spread[i], target));
    }
  }
}

}  // namespace

Ink batch_ink(const Geometry& geometry, float scale, Extent target) {
  Box box;
  for (const Vertex& vertex : geometry.vertices) box.add(vertex);
  return box.ink(geometry, scale, target);
}

DamageParts Damage::region(std::span<const DrawBatch> batches, float scale, Extent target) {
  if (whole_ || scale != scale_ || target != target_) return DamageParts(Ink::whole(target));
  spreads(previous_, scale, before_spread_, open_);
  spreads(batches, scale, after_spread_, open_);
  // A post-process program can change every frame.
  if (std::find(after_spread_.begin(), after_spread_.end(), UNBOUNDED) != after_spread_.end()) {
    return DamageParts(Ink::whole(target));
  }
  DamageParts damage;
  changed(previous_, batches, scale, target, damage);
  sampling(previous_, before_spread_, texel_changes_, scale, target, damage);
  sampling(batches, after_spread_, texel_changes_, scale, target, damage);
  return with_backdrops(damage, batches, scale, target);
}

void Damage::changed(std::span<const DrawBatch> before, std::span<const DrawBatch> after, float scale, Extent target,
                     DamageParts& damage) {
  const auto [start, end] =
      common_ends(before.size(), after.size(), [&](std::size_t i, std::size_t j) { return same_batch(before[i], after[j]); });
  const std::size_t before_end = before.size() - end, after_end = after.size() - end;
  const auto gone = [&](std::size_t i) { return whole_batch(before[i], before_spread_[i], scale, target); };
  const auto added = [&](std::size_t j) { return whole_batch(after[j], after_spread_[j], scale, target); };
  // Batches are paired in order; one left without a partner was added or has gone, whole.
  std::size_t i = start, j = start;
  while (i < before_end || j < after_end) {
    if (i < before_end && j < after_end && pairable(before[i], after[j])) {
      paired(i, j, before, after, scale, target, damage);
      ++i, ++j;
      continue;
    }
    std::size_t partner = j;
    while (i < before_end && partner < after_end && !pairable(before[i], after[partner])) ++partner;
    if (i < before_end && partner < after_end) {
      for (; j < partner; ++j) damage.add(added(j));
    } else if (i < before_end) {
      damage.add(gone(i++));
    } else {
      damage.add(added(j++));
    }
  }
}

void Damage::paired(std::size_t i, std::size_t j, std::span<const DrawBatch> before, std::span<const DrawBatch> after,
                    float scale, Extent target, DamageParts& damage) const {
  if (same_batch(before[i], after[j])) return;
  const auto* a = std::get_if<Geometry>(&before[i].value);
  const auto* b = std::get_if<Geometry>(&after[j].value);
  add_changed_triangles(*a, *b, before_spread_[i], after_spread_[j], scale, target, damage);
}

void Damage::keep(std::vector<DrawBatch> batches, float scale, Extent target) {
  std::swap(previous_, batches);
  if (spares_) spares_->give_frame(std::move(batches));
  texel_changes_.clear();
  scale_ = scale;
  target_ = target;
  whole_ = false;
}

}  // namespace qelt2::gpu::renderer
