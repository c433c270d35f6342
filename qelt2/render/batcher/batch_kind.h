#pragma once

#include <cstdint>

namespace qelt2::render::batcher {

// The pipeline that draws a batch.
enum class BatchKind : std::uint8_t {
  Rect = 0,  // also outer box shadows, so that they keep their place among the shapes
  Text = 1,
  InnerShadow = 3,
  Image = 4,
  Line = 6,
  Glow = 7,
};

// Drawing order of the kinds within one flush group: inner shadows first, text after shapes.
constexpr int rank(BatchKind kind) {
  switch (kind) {
    case BatchKind::InnerShadow: return 1;
    case BatchKind::Rect: return 2;
    case BatchKind::Line: return 3;
    case BatchKind::Image: return 4;
    case BatchKind::Text: return 5;
    case BatchKind::Glow: return 6;
  }
  return 2;
}

}  // namespace qelt2::render::batcher
