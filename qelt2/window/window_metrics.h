#pragma once

#include "qelt2/core/geometry.h"
#include "qelt2/window/window_geometry.h"

namespace qelt2::window {

using LogicalSize = qelt2::Size;

// Space the tree keeps free at the window's edges, logical pixels.
using LayoutInsets = qelt2::Insets;

// A surface is never configured with a zero side.
PixelSize surface_size(PixelSize inner_size);

// Physical size over the scale factor, each side at least 1.
LogicalSize logical_size(PixelSize physical, double scale_factor);

// Physical size over the scale factor as the tree sees it; a side that is not finite or below 0
// becomes 0.
LogicalSize tree_logical_size(PixelSize physical, double scale_factor);

// The glyph atlas measures text at the window's scale factor within 0.1 to 8.
float text_scale_factor(double scale_factor);

// The size the tree is laid out in: the logical size less the insets, the height not below 0
// (insets wider than the window leave a negative width); a side that is not finite becomes 0.
LogicalSize available_layout_size(LogicalSize logical, const LayoutInsets& insets);

}  // namespace qelt2::window
