/*
 * Pairs each widget with an element, so that a test can mount a tree, send later widgets through
 * it and read back what happened. `build` gives the element its starting data; after that `update`
 * checks the widget's concrete type with dynamic_cast and counts the match. The reactive pair
 * shares one closure by pointer and runs it in a signal scope keyed by the node's id. Its pending
 * state lasts from construction until `refresh`, so a rebuild has to end with that call.
 */
#pragma once

// Small widgets for the tree's own tests: a leaf, a container and a reactive subtree.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qelt2/signal/effect.h"
#include "qelt2/signal/tracking.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widget/widget.h"

namespace qelt2::widget::tree::testing {

// Counts the updates an element received, so tests can tell reuse from replacement.
class CountingElement : public ElementBase {
 public:
  // Takes the smallest size allowed, so a test's layout depends on the constraints and not on
  // fonts or children.
  Size measure(const Constraints& c) override { return store_size({c.min_width, c.min_height}); }
  std::string_view type_name() const override { return "Counting"; }
  int updates = 0;
  std::uint32_t update_bits = 0;
};

// The derived class passes itself as `Self`, so a chained setter returns the concrete type and the
// result can still be moved into a Box.
template <class Self>
class ClassedWidget : public Widget {
 public:
  // Works on temporaries only and returns a reference to that same object, which must be consumed
  // before the full expression ends.
  Self&& with_classes(std::vector<std::string> names) && {
    classes_ = std::move(names);
    return std::move(static_cast<Self&>(*this));
  }
  Self&& with_style(InlineStyle style) && {
    style_ = std::move(style);
    return std::move(static_cast<Self&>(*this));
  }
  const std::vector<std::string>& classes() const override { return classes_; }
  const InlineStyle& inline_style() const override { return style_; }

 private:
  std::vector<std::string> classes_;
  InlineStyle style_;
};

class Label : public ClassedWidget<Label> {
 public:
  explicit Label(std::string text = {}) : text(std::move(text)) {}
  std::unique_ptr<Element> build() const override;
  std::string text;
};

class LabelElement : public CountingElement {
 public:
  void update(const Widget& widget, UpdateCtx&) override {
    // A widget of another type changes nothing, not even the counter.
    const auto* label = dynamic_cast<const Label*>(&widget.as_any());
    if (!label) return;
    ++updates;
    // Compared before the assignment below: "a" to "a" marks paint only, "a" to "b" marks layout
    // too.
    mark_dirty(DIRTY_PAINT | (label->text != text ? DIRTY_LAYOUT : 0));
    text = label->text;
  }
  std::string text;
};

inline std::unique_ptr<Element> Label::build() const {
  auto element = std::make_unique<LabelElement>();
  // Set directly, so the first text does not count as an update.
  element->text = text;
  return element;
}

class Box : public ClassedWidget<Box> {
 public:
  Box() = default;
  // Each argument becomes its own heap widget, in argument order: temporaries are moved in, named
  // widgets copied.
  template <class... W>
  explicit Box(W&&... children) {
    (items.push_back(std::make_unique<std::decay_t<W>>(std::forward<W>(children))), ...);
  }
  std::unique_ptr<Element> build() const override;
  void mount_children(WidgetTree& tree, NodeId parent) const override { mount_widgets(tree, parent, children()); }
  // The pointers are borrowed from `items` and hold only while this Box keeps them.
  std::vector<const Widget*> children() const override {
    std::vector<const Widget*> out;
    for (const auto& item : items) out.push_back(item.get());
    return out;
  }
  std::vector<std::unique_ptr<Widget>> items;
};

class BoxElement : public CountingElement {
 public:
  void update(const Widget& widget, UpdateCtx&) override {
    if (dynamic_cast<const Box*>(&widget.as_any())) ++updates;
  }
};

inline std::unique_ptr<Element> Box::build() const { return std::make_unique<BoxElement>(); }

using Builder = std::function<std::vector<std::unique_ptr<Widget>>()>;

// A subtree produced by a closure and rebuilt when a signal it read changes.
class Reactive : public Widget {
 public:
  explicit Reactive(std::shared_ptr<Builder> builder) : builder(std::move(builder)) {}
  std::unique_ptr<Element> build() const override;
  std::shared_ptr<Builder> builder;
};

class ReactiveElement : public CountingElement {
 public:
  explicit ReactiveElement(std::shared_ptr<Builder> builder) : builder_(std::move(builder)) {}
  ~ReactiveElement() override { signal::dispose_scope(id()); }
  void update(const Widget& widget, UpdateCtx&) override {
    const auto* reactive = dynamic_cast<const Reactive*>(&widget.as_any());
    if (!reactive) return;
    ++updates;
    // Compared by pointer, since std::function has no equality: a second shared_ptr around an
    // equal lambda counts as a change.
    if (reactive->builder != builder_) {
      builder_ = reactive->builder;
      changed_ = true;
      mark_dirty(DIRTY_LAYOUT | DIRTY_PAINT);
    }
  }
  bool is_rebuild_root() const override { return true; }
  // True from the start because `built_` is false, so inserting the element already files it as
  // pending.
  bool needs_rebuild() const override { return !built_ || changed_ || signal::is_node_dirty(id()); }
  std::vector<std::unique_ptr<Widget>> rebuild_children() override {
    ++rebuilds;
    // Tracking has to be open while the closure runs, so that the signals it reads are tied to
    // this node.
    signal::begin_tracking(id());
    auto widgets = signal::with_owner(id(), [&] { return (*builder_)(); });
    signal::end_tracking();
    return widgets;
  }
  // Clears all three causes `needs_rebuild` tests; `rebuild_children` alone leaves the element
  // pending.
  void refresh() override {
    built_ = true;
    changed_ = false;
    signal::clear_node_dirty(id());
  }
  int rebuilds = 0;

 private:
  std::shared_ptr<Builder> builder_;
  bool built_ = false;
  bool changed_ = false;
};

inline std::unique_ptr<Element> Reactive::build() const { return std::make_unique<ReactiveElement>(builder); }

template <class... W>
std::vector<std::unique_ptr<Widget>> widgets(W&&... items) {
  std::vector<std::unique_ptr<Widget>> out;
  (out.push_back(std::make_unique<std::decay_t<W>>(std::forward<W>(items))), ...);
  return out;
}

// Mounts the widget as the root of the tree, as the application handler does.
inline NodeId mount_root(WidgetTree& tree, const Widget& root) {
  return tree.mount(root, std::nullopt);
}

template <class E>
E& element_as(WidgetTree& tree, NodeId id) {
  // The id must be live, as `element` gives null for an unknown one; a live element of another
  // type throws std::bad_cast.
  return dynamic_cast<E&>(*tree.element(id));
}

}  // namespace qelt2::widget::tree::testing
