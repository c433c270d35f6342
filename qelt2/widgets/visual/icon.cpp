/*
 * Reserves a square for one glyph and paints the glyph as centred text. The square's side comes
 * from the style and is limited on each axis when measured, but painting uses the full side, so
 * the glyph keeps its size in a tight slot.
 */
#include "qelt2/widgets/visual/icon.h"

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::visual {
namespace {

// The glyph's em square within its box.
constexpr float kGlyphScale = 0.75f;

}  // namespace

std::unique_ptr<widget::Element> Icon::build() const { return std::make_unique<IconElement>(glyph); }

void IconElement::update_from(const Icon& icon) {
  glyph_ = icon.glyph;
  // Paint is enough: the measured size depends on the style's icon size, not on the glyph.
  mark_dirty(widget::DIRTY_PAINT);
}

widget::Element::Size IconElement::measure(const Constraints& c) {
  return store_size({at_most(side(), c.max_width), at_most(side(), c.max_height)});
}

void IconElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const float s = side();
  // Offsets go negative when the bounds are smaller than the side.
  const Rect box{b.x + (b.width - s) / 2, b.y + (b.height - s) / 2, s, s};
  list.push_text_centered(glyph_, box, fields().color.value_or(DEFAULT_TEXT), kGlyphScale * s);
}

std::optional<widget::A11yInfo> IconElement::accessibility() const {
  widget::A11yInfo info;
  info.role = widget::A11yRole::Decoration;
  return info;
}

}  // namespace qelt2::widgets::visual
