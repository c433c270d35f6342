#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qelt2/text/glyph.h"

namespace qelt2::text {

class FontAtlas;

using GlyphRun = std::shared_ptr<const std::vector<GlyphQuad>>;

// What a run is laid out from. The key keeps the text and family themselves, so two texts
// can never share a run because their hashes collide; floats compare by bit pattern.
struct GlyphRunKey {
  std::string_view text;
  std::optional<std::string_view> family;
  float max_width = 0;       // device pixels
  float letter_spacing = 0;  // device pixels
  std::uint16_t px_size = 0;
  bool bold = false;
};

// Laid-out glyph runs kept across frames, so a steady frame lays out no text. An entry is
// valid only for the atlas page it was laid out on: once the atlas starts over, the run is
// laid out (and its glyphs rasterised) again.
class GlyphRunCache {
 public:
  // The run from the cache or laid out now; either way marked used in `frame`. The reference
  // stays valid until the entry is laid out again or evicted.
  const GlyphRun& run(FontAtlas& atlas, const GlyphRunKey& key, std::uint64_t frame);
  // Marks a cached run used in `frame`; one not cached is left so.
  void mark_used(const GlyphRunKey& key, std::uint64_t frame);
  // Called by a build with the frame number before its increment: every fourth build drops
  // the runs not used in it or the last two.
  void evict(std::uint64_t frame);
  size_t size() const { return entries_.size(); }

 private:
  struct StoredKey {
    std::string text;
    std::optional<std::string> family;
    float max_width;
    float letter_spacing;
    std::uint16_t px_size;
    bool bold;
  };
  struct Entry {
    GlyphRun glyphs;
    std::uint64_t last_used = 0;
    std::uint64_t generation = 0;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const GlyphRunKey& key) const noexcept;
    size_t operator()(const StoredKey& key) const noexcept { return (*this)(view(key)); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const GlyphRunKey& a, const GlyphRunKey& b) const noexcept;
    bool operator()(const StoredKey& a, const StoredKey& b) const noexcept { return (*this)(view(a), view(b)); }
    bool operator()(const GlyphRunKey& a, const StoredKey& b) const noexcept { return (*this)(a, view(b)); }
    bool operator()(const StoredKey& a, const GlyphRunKey& b) const noexcept { return (*this)(view(a), b); }
  };
  static GlyphRunKey view(const StoredKey& key);

  std::unordered_map<StoredKey, Entry, Hash, Equal> entries_;
};

}  // namespace qelt2::text
