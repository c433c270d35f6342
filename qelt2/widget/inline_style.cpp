/*
 * Compares inline styles pair by pair; lists of different length, or with the same declarations
 * reordered, are unequal.
 */
#include "qelt2/widget/inline_style.h"

#include <algorithm>

namespace qelt2::widget {

bool same_declarations(const InlineStyle& a, const InlineStyle& b) {
  return std::ranges::equal(a, b, [](const StyleDeclaration& x, const StyleDeclaration& y) {
    return x.first == y.first && x.second == y.second;
  });
}

}  // namespace qelt2::widget
