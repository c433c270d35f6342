#include "qelt2/widgets/scroll/gesture_detector.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/scroll/scrollbar.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using widget::InputEvent;

bool is_left(widget::MouseButton button) { return button.kind == widget::MouseButtonKind::Left; }

}  // namespace

std::unique_ptr<widget::Element> GestureDetector::build() const {
  auto element = std::make_unique<GestureDetectorElement>(*this);
  element->set_classes(class_list_);
  return element;
}

void GestureDetectorElement::update(const widget::Widget& widget, widget::UpdateCtx&) {
  const auto* detector = dynamic_cast<const GestureDetector*>(&widget.as_any());
  if (!detector) return;
  gestures_ = detector->gestures_;
  cursor_ = detector->cursor_;
}

void GestureDetectorElement::read_style(const zss::ComputedStyle&) {
  if (fields().cursor) cursor_ = *fields().cursor;
}

widget::Element::Size GestureDetectorElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : 0.0f, std::isfinite(c.max_height) ? c.max_height : 0.0f});
}

layout::LayoutHint GestureDetectorElement::layout_hint() const { return layout::hint::Padding{}; }

void GestureDetectorElement::repaint(widget::EventCtx& ctx) const { ctx.dirty |= widget::DIRTY_STYLE; }

bool GestureDetectorElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  const Rect b = bounds();
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    const bool in = contains(b, move->position);
    if (in != hovered_) {
      hovered_ = in;
      gestures_.on_hover(in);
      repaint(ctx);
    }
    if (hovered_) ctx.cursor = cursor_;
    return hovered_;
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (!is_left(down->button) || !contains(b, down->position)) return false;
    pressed_ = true;
    gestures_.on_press(down->position.x, down->position.y);
    repaint(ctx);
    return true;
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    if (!is_left(up->button) || !pressed_) return false;
    pressed_ = false;
    const Point p = up->position;
    gestures_.on_release(p.x, p.y);
    if (contains(b, p)) {
      gestures_.on_click();
      gestures_.on_click_at(p.x, p.y);
      gestures_.on_click_in(p.x, p.y, b);
    }
    repaint(ctx);
    return true;
  }
  if (const auto* twice = event.as<InputEvent::DoubleClick>()) {
    if (!contains(b, twice->position)) return false;
    gestures_.on_double_click();
    return true;
  }
  if (event.is<InputEvent::BackPressed>()) return gestures_.on_back && gestures_.on_back();
  return false;
}

}  // namespace qelt2::widgets::scroll
