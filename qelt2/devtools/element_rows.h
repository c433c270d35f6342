#pragma once

#include <cstddef>
#include <optional>

#include "qelt2/core/node_id.h"
#include "qelt2/devtools/dev_tools.h"

namespace qelt2::devtools {

inline constexpr float ROW_HEIGHT = 18;
inline constexpr float INDENT = 16;
inline constexpr float PICKER_BANNER = 22;
inline constexpr float TAB_HEIGHT = 32;
inline constexpr float CONTENT_TOP = 33;

// The deepest, topmost visible element under the point; scroll offsets are not applied.
std::optional<NodeId> pick_element(const widget::tree::WidgetTree& tree, float x, float y);

// What a point over the Elements tab's rows names.
struct RowHit {
  NodeId node = 0;
  // Set when the point is on the expand marker of a node with children.
  bool on_marker = false;
};

// Walks the listed rows (pre-order, children only of expanded nodes) down to the one at the
// point, in a window of this width.
std::optional<RowHit> row_at(const DevTools& tools, const widget::tree::WidgetTree& tree, float x, float y,
                             float width);

// Rows the subtree takes in the Elements tab.
std::size_t row_count(const DevTools& tools, const widget::tree::WidgetTree& tree, NodeId node);

}  // namespace qelt2::devtools
