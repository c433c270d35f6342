#pragma once

#include "qelt2/core/color.h"

// The tools' palette, shared by the panel and its tabs.
namespace qelt2::devtools::colors {

inline constexpr Color LABEL_GREY{0.6f, 0.6f, 0.6f, 1};
inline constexpr Color TEXT_LIGHT{0.847f, 0.847f, 0.847f, 1};
inline constexpr Color ACCENT_BLUE{0.098f, 0.463f, 0.824f, 1};
inline constexpr Color SELECTOR_BLUE{0.337f, 0.612f, 0.839f, 1};
inline constexpr Color WARM{0.808f, 0.596f, 0.4f, 1};
inline constexpr Color GREEN_GREY{0.71f, 0.808f, 0.659f, 1};
inline constexpr Color LINE_GREY{0.25f, 0.25f, 0.25f, 1};
inline constexpr Color BAR_BLACK{0, 0, 0, 0.9f};

}  // namespace qelt2::devtools::colors
