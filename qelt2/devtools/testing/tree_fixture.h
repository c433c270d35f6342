/*
 * Provides an element whose name, box and visibility are fixed by its constructor, and a helper
 * that builds one from a spec and inserts it into a widget tree.
 */
#pragma once

// Test support: a tree of plain boxes with fixed bounds, names and visibility, built by hand.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "qelt2/widget/element_base.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::devtools::testing {

class BoxElement : public widget::ElementBase {
 public:
  BoxElement(std::string name, Rect box, bool visible) : widget::ElementBase(0), name_(std::move(name)), visible_(visible) {
    set_position(box.x, box.y);
    store_size({box.width, box.height});
  }
  void update(const widget::Widget&, widget::UpdateCtx&) override {}
  // Ignores the constraints and reports the current bounds, so measuring does not alter the size
  // given by the spec.
  Size measure(const Constraints&) override { return {bounds().width, bounds().height}; }
  // The view points into this element's own string and is valid only while the element lives.
  std::string_view type_name() const override { return name_; }
  bool is_visible() const override { return visible_; }
  bool polled_by_layout() const override { return true; }

 private:
  std::string name_;
  bool visible_;
};

struct BoxSpec {
  std::string name = "Box";
  Rect box;
  bool visible = true;
  std::vector<std::string> classes = {};
};

inline NodeId add_box(widget::tree::WidgetTree& tree, std::optional<NodeId> parent, BoxSpec spec) {
  auto element = std::make_unique<BoxElement>(spec.name, spec.box, spec.visible);
  if (!spec.classes.empty()) element->set_classes(spec.classes);
  // Comes after the classes are set and clears only the paint bit; other dirty bits stay as they
  // are.
  element->clear_dirty(widget::DIRTY_PAINT);
  return tree.insert(std::move(element), parent, typeid(BoxElement), {});
}

}  // namespace qelt2::devtools::testing
