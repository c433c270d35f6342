#include "qelt2/gpu/renderer/damage.h"

#include <algorithm>
#include <cmath>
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
    x0 = std::fmin(x0, v.position[0]);
    y0 = std::fmin(y0, v.position[1]);
    x1 = std::fmax(x1, v.position[0]);
    y1 = std::fmax(y1, v.position[1]);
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

bool same_state(const Geometry& a, const Geometry& b) {
  return a.kind == b.kind && a.texture == b.texture && a.clip == b.clip;
}

bool same_batch(const DrawBatch& a, const DrawBatch& b) {
  const auto* ga = std::get_if<Geometry>(&a.value);
  const auto* gb = std::get_if<Geometry>(&b.value);
  if (ga != nullptr && gb != nullptr) {
    return same_state(*ga, *gb) && ga->vertices == gb->vertices && ga->indices == gb->indices;
  }
  const auto* ea = std::get_if<DrawBatch::BeginEffect>(&a.value);
  const auto* eb = std::get_if<DrawBatch::BeginEffect>(&b.value);
  if (ea != nullptr && eb != nullptr) return ea->effect == eb->effect && ea->bounds == eb->bounds;
  return a.value.index() == b.value.index();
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

// The triangles that differ between two batches drawn with one state.
void add_changed_triangles(const Geometry& a, const Geometry& b, Box& before, Box& after) {
  const auto same = [&](std::size_t i, std::size_t j) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (a.vertices[a.indices[3 * i + k]] != b.vertices[b.indices[3 * j + k]]) return false;
    }
    return true;
  };
  const std::size_t na = a.indices.size() / 3, nb = b.indices.size() / 3;
  const auto [start, end] = common_ends(na, nb, same);
  const bool paired = na == nb;
  for (std::size_t i = start; i < na - end; ++i) {
    if (paired && same(i, i)) continue;
    before.add_triangle(a, i);
    if (paired) after.add_triangle(b, i);
  }
  if (paired) return;
  for (std::size_t i = start; i < nb - end; ++i) after.add_triangle(b, i);
}

// All that a batch draws, or, for an effect's start or end, all of the target.
Ink whole_batch(const DrawBatch& batch, std::uint32_t spread, float scale, Extent target) {
  const auto* geometry = std::get_if<Geometry>(&batch.value);
  if (geometry == nullptr) return Ink::whole(target);
  if (geometry->vertices.empty()) return {};
  return batch_ink(*geometry, scale, target).grown(spread, spread, target);
}

// A backdrop blur reads the scene around its region, and outside the damage the scene holds
// the last frame's finished pixels: a damage that reaches its region takes in all it reads.
Ink with_backdrops(Ink damage, std::span<const DrawBatch> batches, float scale, Extent target) {
  for (bool grew = !damage.empty(); grew;) {
    grew = false;
    for (const DrawBatch& batch : batches) {
      const auto* begin = std::get_if<DrawBatch::BeginEffect>(&batch.value);
      if (begin == nullptr || begin->effect.kind != LayerEffect::BACKDROP_BLUR) continue;
      const std::uint32_t spread = physical(backdrop_reach(begin->effect.a1), scale);
      const Ink reads = drawn_ink(begin->bounds, {}, scale, target).grown(spread, spread, target);
      if (reads.intersected(damage).empty() || damage.united(reads) == damage) continue;
      damage = damage.united(reads);
      grew = true;
    }
  }
  return damage;
}

}  // namespace

Ink batch_ink(const Geometry& geometry, float scale, Extent target) {
  Box box;
  for (const Vertex& vertex : geometry.vertices) box.add(vertex);
  return box.ink(geometry, scale, target);
}

Ink Damage::region(std::span<const DrawBatch> batches, float scale, Extent target) {
  if (whole_ || scale != scale_ || target != target_) return Ink::whole(target);
  spreads(previous_, scale, before_spread_, open_);
  spreads(batches, scale, after_spread_, open_);
  // A post-process program can change every frame.
  if (std::find(after_spread_.begin(), after_spread_.end(), UNBOUNDED) != after_spread_.end()) {
    return Ink::whole(target);
  }
  return with_backdrops(changed(previous_, batches, scale, target), batches, scale, target);
}

Ink Damage::changed(std::span<const DrawBatch> before, std::span<const DrawBatch> after, float scale,
                    Extent target) {
  const auto [start, end] =
      common_ends(before.size(), after.size(), [&](std::size_t i, std::size_t j) { return same_batch(before[i], after[j]); });
  Ink damage;
  if (before.size() != after.size()) {
    for (std::size_t i = start; i < before.size() - end; ++i) {
      damage = damage.united(whole_batch(before[i], before_spread_[i], scale, target));
    }
    for (std::size_t i = start; i < after.size() - end; ++i) {
      damage = damage.united(whole_batch(after[i], after_spread_[i], scale, target));
    }
    return damage;
  }
  for (std::size_t i = start; i < after.size() - end; ++i) {
    if (same_batch(before[i], after[i])) continue;
    const auto* a = std::get_if<Geometry>(&before[i].value);
    const auto* b = std::get_if<Geometry>(&after[i].value);
    if (a == nullptr || b == nullptr || !same_state(*a, *b)) {
      damage = damage.united(whole_batch(before[i], before_spread_[i], scale, target))
                   .united(whole_batch(after[i], after_spread_[i], scale, target));
      continue;
    }
    Box old_box, new_box;
    add_changed_triangles(*a, *b, old_box, new_box);
    damage = damage.united(old_box.ink(*a, scale, target).grown(before_spread_[i], before_spread_[i], target))
                 .united(new_box.ink(*b, scale, target).grown(after_spread_[i], after_spread_[i], target));
  }
  return damage;
}

void Damage::keep(std::vector<DrawBatch> batches, float scale, Extent target) {
  previous_ = std::move(batches);
  scale_ = scale;
  target_ = target;
  whole_ = false;
}

}  // namespace qelt2::gpu::renderer
