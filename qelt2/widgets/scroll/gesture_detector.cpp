#include "qelt2/widgets/scroll/gesture_detector.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using widget::InputEvent;

}  // namespace

std::unique_ptr<widget::Element> GestureDetector::build() const {
  auto element = std::make_unique<GestureDetectorElement>(*this);
  element->set_classes(class_list_);
  return element;
}

void GestureDetectorElement::update_from(const GestureDetector& detector) {
  gestures_ = detector.gestures_;
  cursor_ = detector.cursor_;
  accessible_name_ = detector.accessible_name_;
}

void GestureDetectorElement::read_style(const zss::ComputedStyle&) {
  if (fields().cursor) cursor_ = *fields().cursor;
}

widget::Element::Size GestureDetectorElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : 0.0f, std::isfinite(c.max_height) ? c.max_height : 0.0f});
}

layout::LayoutHint GestureDetectorElement::layout_hint() const { return layout::hint::Padding{}; }

void GestureDetectorElement::paint_overlay(render::display_list::DisplayList& list, const Rect&) {
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state());
}

void GestureDetectorElement::click(Point at) {
  gestures_.on_click();
  gestures_.on_click_at(at.x, at.y);
  gestures_.on_click_in(at.x, at.y, bounds());
}

bool GestureDetectorElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* twice = event.as<InputEvent::DoubleClick>()) {
    if (!contains(bounds(), twice->position)) return false;
    gestures_.on_double_click();
    return true;
  }
  if (event.is<InputEvent::BackPressed>()) return gestures_.on_back && gestures_.on_back();
  // Without a click there is nothing for the keyboard to do.
  if (event.is<InputEvent::KeyDown>() && !gestures_.taps()) return false;
  const bool was_hovered = press_.hovered();
  const widgets::PressResult result = press_.handle(event, bounds());
  if (result.changed) ctx.dirty |= widget::DIRTY_PAINT;
  if (event.is<InputEvent::MouseMove>()) {
    if (press_.hovered() != was_hovered) gestures_.on_hover(press_.hovered());
    if (press_.hovered()) ctx.cursor = cursor_;
    return press_.hovered();
  }
  if (const auto* down = event.as<InputEvent::MouseDown>(); down && result.handled) {
    gestures_.on_press(down->position.x, down->position.y);
  }
  if (const auto* up = event.as<InputEvent::MouseUp>(); up && result.handled) {
    gestures_.on_release(up->position.x, up->position.y);
  }
  if (result.activated) click(*result.activated);
  return result.handled;
}

std::optional<widget::A11yInfo> GestureDetectorElement::accessibility() const {
  if (!gestures_.taps()) return std::nullopt;
  return widget::A11yInfo{.name = accessible_name_.empty() ? std::nullopt : std::optional(accessible_name_),
                          .role = widget::A11yRole::Button, .focused = press_.focused(),
                          .pressed = press_.pressed()};
}

}  // namespace qelt2::widgets::scroll
