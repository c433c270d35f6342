#pragma once

#include "qelt2/core/geometry.h"

namespace qelt2::widget::tree::layout {

// Positions are logical pixels, absolute in the window.
using qelt2::Point;
using qelt2::Rect;
using qelt2::Size;

using Margins = qelt2::Insets;

}  // namespace qelt2::widget::tree::layout
