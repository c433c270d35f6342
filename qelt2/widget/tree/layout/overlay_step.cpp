#include "qelt2/widget/tree/layout/overlay_step.h"

#include <algorithm>
#include <vector>

#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree::layout {

void layout_overlays(WidgetTree& tree) {
  std::vector<OverlayEntry> reported;
  // Only a polled element can report an overlay.
  for (const std::uint32_t slot : tree.layout_state().polled_slots) {
    const Node* node = tree.nodes().at_slot(slot);
    if (!node) continue;
    if (const auto placement = node->element->overlay_placement()) {
      reported.push_back({placement->rect, node->id, placement->modal, true});
    }
  }
  const auto is_reported = [&](NodeId id) {
    return std::any_of(reported.begin(), reported.end(), [id](const OverlayEntry& e) { return e.node == id; });
  };
  // A hidden node takes no hits, whoever registered its overlay: a window moved by a drag and
  // closed by its page leaves no dead area behind.
  const auto is_hidden = [&](NodeId id) {
    const Node* node = tree.nodes().get(id);
    return !node || !node->element->is_visible();
  };
  std::erase_if(tree.overlays(), [&](const OverlayEntry& e) {
    return (e.from_layout && !is_reported(e.node)) || is_hidden(e.node);
  });
  for (const OverlayEntry& entry : reported) {
    const auto found = std::find_if(tree.overlays().begin(), tree.overlays().end(),
                                    [&](const OverlayEntry& e) { return e.node == entry.node; });
    if (found == tree.overlays().end()) {
      tree.overlays().push_back(entry);
    } else {
      *found = {entry.rect, entry.node, entry.modal, true};
    }
  }
}

}  // namespace qelt2::widget::tree::layout
