#include "qelt2/render/batcher/batch_key.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

#include "qelt2/core/hash_combine.h"

namespace qelt2::render::batcher {

namespace {

std::array<std::uint32_t, 4> radii_bits(const display_list::ClipRect& clip) {
  return {std::bit_cast<std::uint32_t>(clip.radii.top_left),
          std::bit_cast<std::uint32_t>(clip.radii.top_right),
          std::bit_cast<std::uint32_t>(clip.radii.bottom_right),
          std::bit_cast<std::uint32_t>(clip.radii.bottom_left)};
}

auto sort_tuple(const BatchKey& k) {
  const auto& c = k.clip;
  return std::make_tuple(c.present, c.x, c.y, c.width, c.height, rank(k.kind),
                         k.texture.has_value(), k.texture.value_or(0));
}

}  // namespace

bool BatchKey::operator==(const BatchKey& other) const {
  const auto& a = clip;
  const auto& b = other.clip;
  const auto ra = radii_bits(a);
  const auto rb = radii_bits(b);
  return texture == other.texture && kind == other.kind && a.present == b.present &&
         a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         ra[0] == rb[0] && ra[1] == rb[1] && ra[2] == rb[2] && ra[3] == rb[3];
}

std::size_t BatchKeyHash::operator()(const BatchKey& key) const {
  std::size_t seed = static_cast<std::size_t>(key.kind);
  hash_combine(seed, key.texture.has_value() ? (std::uint64_t{1} << 32) | *key.texture : 0);
  const auto& c = key.clip;
  hash_combine(seed, (std::uint64_t{c.x} << 32) | c.y);
  hash_combine(seed, (std::uint64_t{c.width} << 32) | c.height);
  const auto bits = radii_bits(c);
  hash_combine(seed, (std::uint64_t{bits[0]} << 32) | bits[1]);
  hash_combine(seed, (std::uint64_t{bits[2]} << 32) | bits[3]);
  hash_combine(seed, c.present);
  return seed;
}

bool draws_before(const BatchKey& a, const BatchKey& b) { return sort_tuple(a) < sort_tuple(b); }

void flush_order(std::span<const BatchKey> keys, std::vector<std::size_t>& order) {
  order.resize(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [keys](std::size_t a, std::size_t b) {
    return draws_before(keys[a], keys[b]);
  });
}

}  // namespace qelt2::render::batcher
