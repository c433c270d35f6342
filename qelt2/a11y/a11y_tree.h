#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/widget/accessibility.h"
#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget::tree {
class WidgetTree;
}

namespace qelt2::a11y {

using widget::A11yInfo;
using widget::A11yRole;

using A11yId = std::uint64_t;

// One node of the semantic tree: an exposed, visible element with a copy of its record;
// `info.focused` is afterwards kept by A11yTree::set_focus.
struct A11yNode {
  std::optional<A11yId> parent;
  std::vector<A11yId> children;
  A11yInfo info;
  A11yId id = 0;
  NodeId node = 0;
  widget::tree::layout::Rect bounds;
};

using A11yNodes = std::unordered_map<A11yId, A11yNode>;

// Receives the tree after each rebuild and each focus change (a platform bridge would).
class A11yAdapter {
 public:
  virtual ~A11yAdapter() = default;
  virtual void tree_updated(const A11yNodes& nodes, std::size_t root_count, std::optional<A11yId> root) = 0;
  virtual void focus_changed(A11yId id) = 0;
};

// The adapter installed while no platform bridge exists.
class IgnoringAdapter : public A11yAdapter {
 public:
  void tree_updated(const A11yNodes&, std::size_t, std::optional<A11yId>) override {}
  void focus_changed(A11yId) override {}
};

// The semantic tree of the visible nodes with an exposed role, rebuilt as a whole after layout.
// Every rebuild gives every node a new id, so it drops the focused mark until the next set_focus.
class A11yTree {
 public:
  explicit A11yTree(std::unique_ptr<A11yAdapter> adapter = std::make_unique<IgnoringAdapter>())
      : adapter_(std::move(adapter)) {}

  void rebuild(widget::tree::WidgetTree& tree, NodeId root_node);
  void set_focus(NodeId node);

  std::optional<A11yId> root;
  std::optional<A11yId> focused;
  A11yNodes nodes;
  std::unordered_map<NodeId, A11yId> node_ids;

 private:
  void walk(widget::tree::WidgetTree& tree, NodeId id, std::optional<A11yId> parent,
            std::vector<A11yId>& out);

  std::unique_ptr<A11yAdapter> adapter_;
};

}  // namespace qelt2::a11y
