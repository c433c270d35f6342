/*
 * Splits the job between a widget, which carries the child, the value and the signal, and an
 * element, which decides visibility by comparing the last two whenever it is asked. Nothing stores
 * the outcome, so there is no flag to keep in step with the signal. The element's subscription to
 * the signal is made in attach and renewed in update_from.
 */
#pragma once

// Shows its single child while an integer signal holds a given value; hidden, the child stays
// mounted (and keeps its state) but is not painted, hit or focused.

#include <cstdint>
#include <memory>
#include <string_view>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class ShowIf : public widget::Widget {
 public:
  template <class W>
  ShowIf(signal::Signal<std::int64_t> signal, std::int64_t value, W child)
      : child_(share_widget(std::move(child))), value_(value), signal_(signal) {}

  std::unique_ptr<widget::Element> build() const override;
  // The child is mounted without looking at the signal, which is what lets a hidden child keep its
  // state.
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

  std::int64_t value() const { return value_; }
  const signal::Signal<std::int64_t>& watched() const { return signal_; }

 private:
  SingleChild child_;
  std::int64_t value_;
  signal::Signal<std::int64_t> signal_;
};

// Holds its own copies of the value and the signal rather than a reference to the widget, so
// update_from has to refresh both.
class ShowIfElement : public TypedElement<ShowIf> {
 public:
  // Just copies; subscribing needs the node's id and is left to attach.
  explicit ShowIfElement(const ShowIf& widget) : value_(widget.value()), signal_(widget.watched()) {}

  void update_from(const ShowIf& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  // Equality is the whole condition: with a value of 2, a signal at 1 or 3 hides the child.
  bool is_visible() const override { return signal_.get_untracked() == value_; }
  bool polled_by_layout() const override { return true; }
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override { return widget::tree::layout::hint::Padding{}; }
  static constexpr std::string_view TYPE_NAME = "ShowIf";
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  std::int64_t value_;
  signal::Signal<std::int64_t> signal_;
};

}  // namespace qelt2::widgets::containers
