/*
 * Makes a copy of a layout hint whose lengths are finite, so that a NaN or infinite gap, inset or
 * offset does not spread into the positions computed from it. sanitized copies the variant and
 * visits the copy with Sanitize, which edits the fields of the active kind in place.
 */
#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/layout_hint.h"

namespace qelt2::widget::tree::layout {
namespace {

// NaN and both infinities become 0; finite values pass unchanged, negative ones included.
void finite(float& value) {
  if (!std::isfinite(value)) value = 0;
}

template <class... F>
void finite_all(F&... values) {
  (finite(values), ...);
}

// The overloads take mutable references because they change the copy itself. A new hint kind needs
// one here too, or the visit does not compile.
struct Sanitize {
  void operator()(hint::Center&) const {}
  void operator()(hint::Stack&) const {}
  void operator()(hint::HorizontalPages&) const {}
  void operator()(hint::AnimatedSize&) const {}
  void operator()(hint::Loose&) const {}
  void operator()(hint::Column& h) const {
    finite_all(h.gap, h.padding_left, h.padding_top, h.padding_right, h.padding_bottom);
  }
  void operator()(hint::Row& h) const {
    finite_all(h.gap, h.offset_x, h.padding_left, h.padding_top, h.padding_right, h.padding_bottom);
  }
  void operator()(hint::Padding& h) const { finite_all(h.left, h.top, h.right, h.bottom); }
  void operator()(hint::Grid& h) const { finite_all(h.row_gap, h.col_gap); }
  void operator()(hint::Scroll& h) const { finite_all(h.left, h.top, h.right, h.bottom); }
  void operator()(hint::Split& h) const {
    finite(h.divider);
    // The ratio is a share and not a length, so it is limited to the range 0 to 1: 1.5 becomes 1.
    h.ratio = clamp_safe(h.ratio, 0.0f, 1.0f);
  }
  void operator()(hint::Container& h) const { finite_all(h.left, h.top, h.right, h.bottom); }
  void operator()(hint::Portal& h) const { finite_all(h.margin_a, h.margin_b); }
  void operator()(hint::FloatingWindow& h) const { finite_all(h.x, h.y); }
  void operator()(hint::Flex& h) const { finite_all(h.col_gap, h.row_gap); }
  void operator()(hint::Tooltip& h) const {
    finite_all(h.gap, h.padding_l, h.padding_t, h.padding_r, h.padding_b);
  }
  void operator()(hint::TabBar& h) const { finite(h.gap); }
};

}  // namespace

LayoutHint sanitized(const LayoutHint& hint) {
  LayoutHint out = hint;
  std::visit(Sanitize{}, out);
  return out;
}

}  // namespace qelt2::widget::tree::layout
