#pragma once

#include <optional>

#include "qelt2/core/color.h"
#include "qelt2/zss/style_tree.h"

namespace qelt2::zss {

class StyleEngine;

// The style pass: every style-dirty node, and every node under one restyled in the same pass,
// gets its computed style (matched rules by specificity and rule order, then the node's inline
// declarations, inherited values and variables resolved) and its hover, pressed, focus,
// selected and checked variants, handed to its element. A clean node costs nothing. Returns
// the root's background colour, the colour the window is cleared to, when the root has one.
std::optional<Color> apply_styles(StyleTree& tree, const StyleEngine& engine);

// The reduced pass of a secondary window: every node, every time, its base style only (matched
// declarations whatever their pseudo-class) through `Element::apply_style`, and its layout hint.
void apply_tree_styles(StyleTree& tree, const StyleEngine& engine);

}  // namespace qelt2::zss
