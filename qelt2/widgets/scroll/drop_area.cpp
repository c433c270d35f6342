/*
 * Turns the drag events it receives into enter, leave and drop reports, and paints the zone when
 * there is no child. attach first enters the element in the tree's list of drop targets.
 * drag_over_ links the two sides: set_over changes it, runs the matching callback and asks for a
 * repaint, and paint chooses the frame by it. A drop goes to a single taker: on_drop_, else
 * on_drop_data_, else the list of payloads that paint shows.
 */
#include "qelt2/widgets/scroll/drop_area.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
namespace dl = render::display_list;
using widget::InputEvent;

constexpr float kUnboundedWidth = 200;
constexpr float kZoneHeight = 80;
constexpr float kRadius = 8;
constexpr float kHintSize = 14;
constexpr float kRowSize = 13;
constexpr float kRowPitch = 32;
constexpr float kRowHeight = 28;

}  // namespace

std::unique_ptr<widget::Element> DropArea::build() const {
  auto element = std::make_unique<DropAreaElement>(*this);
  element->set_classes(class_list_);
  return element;
}

DropAreaElement::DropAreaElement(const DropArea& widget)
    : accepted_types_(widget.accepted_types_),
      hint_(widget.hint_),
      on_drop_data_(widget.on_drop_data_),
      on_drop_(widget.on_drop_),
      on_drag_enter_(widget.on_drag_enter_),
      on_drag_leave_(widget.on_drag_leave_),
      has_child_(widget.child_.present()) {}

void DropAreaElement::update_from(const DropArea& area) {
  accepted_types_ = area.accepted_types_;
  hint_ = area.hint_;
  on_drop_data_ = area.on_drop_data_;
  on_drop_ = area.on_drop_;
  on_drag_enter_ = area.on_drag_enter_;
  on_drag_leave_ = area.on_drag_leave_;
  // The dropped payloads and the hover state are kept across an update; the repaint is for a
  // changed hint.
  mark_dirty(widget::DIRTY_PAINT);
}

void DropAreaElement::attach(widget::tree::WidgetTree& tree) {
  std::vector<qelt2::NodeId>& targets = tree.drop_targets();
  // The search keeps the id in the list once, even when attach runs again.
  if (std::find(targets.begin(), targets.end(), id()) == targets.end()) targets.push_back(id());
}

// With a child the child's size is the area's: the layout's final measure is tight around it.
widget::Element::Size DropAreaElement::measure(const Constraints& c) {
  const float width = std::isfinite(c.max_width) ? c.max_width : kUnboundedWidth;
  // Without a child the height is at most 80: a limit of 50 gives 50, an infinite one gives 80.
  return store_size({width, has_child_ ? c.min_height : std::fmin(c.max_height, kZoneHeight)});
}

layout::LayoutHint DropAreaElement::layout_hint() const { return layout::hint::Padding{}; }

bool DropAreaElement::accepts(const widget::DragData& data) const {
  return accepted_types_.empty() ||
         std::find(accepted_types_.begin(), accepted_types_.end(), data.drag_type) != accepted_types_.end();
}

void DropAreaElement::set_over(bool over, widget::EventCtx& ctx) {
  // Set before the callback runs, so a handler that asks drag_over sees the new state.
  drag_over_ = over;
  if (over) {
    on_drag_enter_();
  } else {
    on_drag_leave_();
  }
  ctx.dirty |= widget::DIRTY_PAINT;
}

bool DropAreaElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* enter = event.as<InputEvent::DragEnter>()) {
    // A refused type leaves drag_over_ false, so the matching DragLeave goes unhandled too and
    // on_drag_leave_ is not called.
    if (!accepts(enter->data)) return false;
    set_over(true, ctx);
    return true;
  }
  if (const auto* move = event.as<InputEvent::DragMove>()) return on_move(move->position, move->data, ctx);
  if (event.is<InputEvent::DragLeave>()) {
    if (!drag_over_) return false;
    set_over(false, ctx);
    return true;
  }
  if (const auto* drop = event.as<InputEvent::Drop>()) return on_drop(drop->position, drop->data, ctx);
  return false;
}

bool DropAreaElement::on_move(Point p, const widget::DragData& data, widget::EventCtx& ctx) {
  if (contains(bounds(), p) && accepts(data)) {
    // Reports the entry just on the change, so moves within the area, or after a DragEnter, do not
    // call on_drag_enter_ again.
    if (!drag_over_) set_over(true, ctx);
    return true;
  }
  // Leaving is reported, but the move stays free for the target it went to.
  if (drag_over_) set_over(false, ctx);
  return false;
}

bool DropAreaElement::on_drop(Point p, const widget::DragData& data, widget::EventCtx& ctx) {
  const Rect b = bounds();
  if (!contains(b, p) || !accepts(data)) return false;
  // The hover ends first, so on_drag_leave_ runs before the handler that takes the drop.
  set_over(false, ctx);
  if (on_drop_) {
    // Dropping at (110, 70) on an area whose corner is at (100, 50) gives the local position (10,
    // 20).
    on_drop_(DropEvent{data.drag_type, data.payload, data.label, data.source_id, p, {p.x - b.x, p.y - b.y}});
  } else if (on_drop_data_) {
    on_drop_data_(data);
  } else {
    // At 100 entries the oldest goes before the new one is added, so the size never passes the
    // limit.
    if (dropped_.size() == MAX_DROPPED) dropped_.pop_front();
    dropped_.push_back(data.payload);
  }
  return true;
}

void DropAreaElement::paint(dl::DisplayList& list, const Rect&) {
  // A child brings its own look, so neither the frame nor the hover highlight is drawn around it.
  if (has_child_) return;
  const Rect b = bounds();
  const zss::StyleFields& f = fields();
  const Color accent = f.accent_color.value_or(DEFAULT_ACCENT);
  if (drag_over_) {
    paint_box(list, b,
              {.fill = color_or(f.background, "#EFF6FF"), .radii = dl::CornerRadii::all(kRadius), .border = dl::Border{accent, 2}});
  } else {
    paint_box(list, b, {.radii = dl::CornerRadii::all(kRadius), .border = dl::Border{f.border_color.value_or(DEFAULT_BORDER), 1}});
  }
  if (dropped_.empty()) {
    list.push_text_centered(hint_, b, color_or(f.color, "#9CA3AF"), kHintSize);
    return;
  }
  // The rows use the styled colour darkened by a tenth with its alpha kept, while the hint above
  // uses it as it is.
  const Color text = f.color ? Color{f.color->r * 0.9f, f.color->g * 0.9f, f.color->b * 0.9f, f.color->a}
                             : DEFAULT_TEXT;
  float y = b.y + 8;
  for (const std::string& payload : dropped_) {
    list.push_rounded_rect({b.x + 8, y, b.width - 16, kRowHeight}, with_alpha(accent, 0.1f), dl::CornerRadii::all(4));
    list.push_text(payload, {b.x + 16, y, b.width - 32, kRowHeight}, text, kRowSize);
    // The pitch of 32 over a row height of 28 leaves a gap of 4; rows start 8, 40 and 72 below the
    // top edge.
    y += kRowPitch;
  }
}

}  // namespace qelt2::widgets::scroll
