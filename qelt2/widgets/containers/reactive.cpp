/*
 * Runs the closure with signal reads tracked under the node's id and reports when it has to run
 * again. A first build, a new closure or a dirty node makes needs_rebuild true, and it stays so
 * until refresh clears the reasons.
 */
#include "qelt2/widgets/containers/reactive.h"

#include <cmath>

#include "qelt2/signal/effect.h"
#include "qelt2/signal/tracking.h"

namespace qelt2::widgets::containers {

std::unique_ptr<widget::Element> Reactive::build() const { return std::make_unique<ReactiveElement>(build_fn_); }

ReactiveElement::~ReactiveElement() {
  // An element that was never attached must leave the scope of its id alone.
  if (attached_) signal::dispose_scope(id());
}

void ReactiveElement::update_from(const Reactive& reactive) {
  if (reactive.build_fn() == build_fn_) return;
  build_fn_ = reactive.build_fn();
  closure_changed_ = true;
  // What a new closure builds cannot be told before it runs.
  mark_updated(true);
}

void ReactiveElement::attach(widget::tree::WidgetTree&) { attached_ = true; }

widget::Element::Size ReactiveElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : c.min_width,
                     std::isfinite(c.max_height) ? c.max_height : c.min_height});
}

bool ReactiveElement::needs_rebuild() const { return !built_ || closure_changed_ || signal::is_node_dirty(id()); }

std::vector<std::unique_ptr<widget::Widget>> ReactiveElement::rebuild_children() {
  ++runs_;
  signal::begin_tracking(id());
  // A guard, so tracking also ends when the closure throws. A null closure yields an empty list.
  struct EndTracking {
    ~EndTracking() { signal::end_tracking(); }
  } end_tracking;
  // The owner is popped before the observer, each run replacing the effects of the last.
  return signal::with_owner(id(), [&] { return build_fn_ ? (*build_fn_)() : decltype((*build_fn_)()){}; });
}

void ReactiveElement::refresh() {
  built_ = true;
  closure_changed_ = false;
  signal::clear_node_dirty(id());
}

}  // namespace qelt2::widgets::containers
