#include <chrono>

#include "qelt2/perf/counters.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {

bool WidgetTree::tick_animations(std::chrono::nanoseconds dt) {
  const bool profiling = perf::enabled();
  const auto started = std::chrono::steady_clock::now();
  if (dt < std::chrono::nanoseconds::zero()) dt = {};

  bool more = false;
  std::vector<NodeId> finished;
  // Ticking touches elements only, so the slots can be walked in place.
  for (std::uint32_t slot = 0; slot < nodes_.slot_count(); ++slot) {
    if (profiling) perf::incr(perf::Counter::animate_visits);
    const Node* n = nodes_.at_slot(slot);
    if (!n || !n->element->is_visible()) continue;
    Element& e = *n->element;
    const bool was_animating = e.is_animating();
    if (was_animating && profiling) perf::incr(perf::Counter::animate_ticking);
    const bool wants_redraw = e.tick(dt);
    if (wants_redraw) {
      if (profiling) perf::incr(perf::Counter::animate_returning_true);
      more = true;
    }
    if (e.needs_rebuild()) {
      rebuild_pending_.insert(n->id);
      more = true;
    }
    if (was_animating || wants_redraw) {
      if (e.is_animating() || e.wants_frames()) {
        animating_.insert(n->id);
      } else {
        finished.push_back(n->id);
      }
    }
  }
  for (const NodeId id : finished) animating_.erase(id);

  if (profiling) perf::add_time_since(perf::Timer::animate, started);
  return more;
}

}  // namespace qelt2::widget::tree
