/*
 * Keeps a ShowIfElement subscribed to the signal it compares, through both mounting and updates,
 * and gives it a finite leaf size.
 */
#include "qelt2/widgets/containers/show_if.h"

#include <cmath>

namespace qelt2::widgets::containers {

std::unique_ptr<widget::Element> ShowIf::build() const { return std::make_unique<ShowIfElement>(*this); }

void ShowIfElement::attach(widget::tree::WidgetTree&) { signal_.subscribe_node(id()); }

void ShowIfElement::update_from(const ShowIf& show_if) {
  // Must be compared before the two fields are overwritten. Signals are told apart by id, so a
  // different signal counts as a change even when it holds the same number.
  const bool new_condition = show_if.value() != value_ || show_if.watched().id() != signal_.id();
  value_ = show_if.value();
  signal_ = show_if.watched();
  signal_.subscribe_node(id());
  mark_updated(new_condition);
}

// An unbounded axis measures 0, which keeps infinity out of the stored size.
widget::Element::Size ShowIfElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : 0.0f, std::isfinite(c.max_height) ? c.max_height : 0.0f});
}

}  // namespace qelt2::widgets::containers
