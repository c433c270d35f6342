#pragma once

#include <optional>

namespace qelt2::widget::tree::layout {

// An element's styled size; an absent side is not requested.
struct SizeRequest {
  std::optional<float> width{};
  std::optional<float> height{};
  bool operator==(const SizeRequest&) const = default;
};

struct SizeLimits {
  std::optional<float> min_width;
  std::optional<float> max_width;
  std::optional<float> min_height;
  std::optional<float> max_height;
  bool operator==(const SizeLimits&) const = default;
};

}  // namespace qelt2::widget::tree::layout
