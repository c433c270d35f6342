/*
 * Answers a run request from `entries_` when the entry's generation is still the atlas's, and
 * otherwise lays the text out through the atlas and stores the result. `run` stamps the entry with
 * the frame, `mark_used` renews that stamp, and `evict` drops entries by it. Lookups work on
 * string views; the strings are copied when a new entry is inserted, and stored keys are turned
 * back into views so that both forms hash and compare alike.
 */
#include "qelt2/text/glyph_run_cache.h"

#include <bit>
#include <functional>

#include "qelt2/text/font_atlas.h"

namespace qelt2::text {

namespace {

// The result depends on the order of calls, so equal bits in two fields don't cancel out as they
// would in a plain xor.
size_t mix(size_t seed, size_t value) { return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2)); }

}  // namespace

size_t GlyphRunCache::Hash::operator()(const GlyphRunKey& key) const noexcept {
  size_t hash = std::hash<std::string_view>{}(key.text);
  hash = mix(hash, key.family ? std::hash<std::string_view>{}(*key.family) : 0x51ED270B27A1B1D5ull);
  hash = mix(hash, std::bit_cast<std::uint32_t>(key.max_width));
  hash = mix(hash, std::bit_cast<std::uint32_t>(key.letter_spacing));
  return mix(hash, size_t{key.px_size} << 1 | key.bold);
}

// Agrees with the hash, which takes the same float bits: 0.0 and -0.0 are two keys, and a NaN
// finds its own entry again.
bool GlyphRunCache::Equal::operator()(const GlyphRunKey& a, const GlyphRunKey& b) const noexcept {
  return a.text == b.text && a.family == b.family &&
         std::bit_cast<std::uint32_t>(a.max_width) == std::bit_cast<std::uint32_t>(b.max_width) &&
         std::bit_cast<std::uint32_t>(a.letter_spacing) == std::bit_cast<std::uint32_t>(b.letter_spacing) &&
         a.px_size == b.px_size && a.bold == b.bold;
}

GlyphRunKey GlyphRunCache::view(const StoredKey& key) {
  return GlyphRunKey{key.text, key.family ? std::optional<std::string_view>(*key.family) : std::nullopt,
                     key.max_width, key.letter_spacing, key.px_size, key.bold};
}

const GlyphRun& GlyphRunCache::run(FontAtlas& atlas, const GlyphRunKey& key, std::uint64_t frame) {
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second.generation == atlas.generation()) {
    it->second.last_used = frame;
    return it->second.glyphs;
  }
  const auto lay_out = [&] {
    return atlas.glyphs_for_run(key.text, key.px_size, key.bold, key.max_width, key.letter_spacing, key.family);
  };
  const std::uint64_t before = atlas.generation();
  auto quads = lay_out();
  // The page started over in the middle of this run: its first glyphs point into the old page.
  if (atlas.generation() != before) quads = lay_out();
  // The generation is read after the layout, which may itself have moved it; the value in `before`
  // would make the entry stale at once.
  Entry entry{std::make_shared<const std::vector<GlyphQuad>>(std::move(quads)), frame, atlas.generation()};
  if (it != entries_.end()) {
    it->second = std::move(entry);
  } else {
    StoredKey stored{std::string(key.text),
                     key.family ? std::optional<std::string>(std::string(*key.family)) : std::nullopt,
                     key.max_width, key.letter_spacing, key.px_size, key.bold};
    it = entries_.emplace(std::move(stored), std::move(entry)).first;
  }
  return it->second.glyphs;
}

// Leaves the generation unchecked: a stale entry is kept from eviction, but the next `run` still
// lays it out again.
void GlyphRunCache::mark_used(const GlyphRunKey& key, std::uint64_t frame) {
  if (const auto it = entries_.find(key); it != entries_.end()) it->second.last_used = frame;
}

void GlyphRunCache::evict(std::uint64_t frame) {
  if (frame % 4 != 3) return;
  // At frame 7 this is 6: runs last used in frame 5 or earlier go. A caller's copy of the shared
  // pointer outlives the entry.
  const std::uint64_t oldest_kept = frame == 0 ? 0 : frame - 1;
  std::erase_if(entries_, [&](const auto& entry) { return entry.second.last_used < oldest_kept; });
}

}  // namespace qelt2::text
