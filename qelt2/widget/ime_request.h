#pragma once

#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget {

// What an editor asks of the input method when it gains or loses the focus.
struct ImeRequest {
  bool enable = false;
  // The editor's text area, beside which candidate windows open.
  tree::layout::Rect area{};
  // Off for secrets: no suggestions, and the composition is dropped.
  bool prediction = true;
  bool operator==(const ImeRequest&) const = default;
};

}  // namespace qelt2::widget
