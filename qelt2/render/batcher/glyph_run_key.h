#pragma once

#include <cstddef>
#include <cstdint>

namespace qelt2::render::batcher {

// Identifies a laid-out run by hashes and sizes, so keys stay small and allocation-free.
struct GlyphRunKey {
  std::uint64_t text_hash = 0;
  std::uint64_t family_hash = 0;
  float max_width = 0;       // device pixels
  float letter_spacing = 0;  // device pixels
  std::uint16_t px_size = 0;
  bool bold = false;
  bool operator==(const GlyphRunKey&) const = default;
};

struct GlyphRunKeyHash {
  std::size_t operator()(const GlyphRunKey& key) const;
};

}  // namespace qelt2::render::batcher
