/*
 * Hashes a GlyphRunKey by folding in each field that its equality compares, so equal keys get
 * equal hashes.
 */
#include "qelt2/render/batcher/glyph_run_key.h"

#include <bit>

#include "qelt2/core/hash_combine.h"

namespace qelt2::render::batcher {

namespace {

// Equal floats must hash alike: 0 and -0 compare equal.
std::uint64_t float_bits(float value) {
  return value == 0 ? 0 : std::bit_cast<std::uint32_t>(value);
}

}  // namespace

std::size_t GlyphRunKeyHash::operator()(const GlyphRunKey& key) const {
  std::size_t seed = key.text_hash;
  hash_combine(seed, key.family_hash);
  // float_bits returns 64 bits, so the shift keeps both floats whole, side by side.
  hash_combine(seed, (float_bits(key.max_width) << 32) | float_bits(key.letter_spacing));
  // The shift frees bit 0 for bold: size 14 in bold gives 29.
  hash_combine(seed, (std::uint64_t{key.px_size} << 1) | key.bold);
  return seed;
}

}  // namespace qelt2::render::batcher
