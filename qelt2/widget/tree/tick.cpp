#include <chrono>

#include "qelt2/perf/counters.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {

// Only the animating set is visited, so an idle tree costs nothing per frame however large it
// is; a node leaves the set as soon as it neither animates nor wants frames.
bool WidgetTree::tick_animations(std::chrono::nanoseconds dt) {
  const bool profiling = perf::enabled();
  const auto started = std::chrono::steady_clock::now();
  if (dt < std::chrono::nanoseconds::zero()) dt = {};

  bool more = false;
  tick_scratch_.assign(animating_.begin(), animating_.end());
  for (const NodeId id : tick_scratch_) {
    if (profiling) perf::incr(perf::Counter::animate_visits);
    const Node* n = nodes_.get(id);
    if (!n) {
      animating_.erase(id);
      continue;
    }
    // A hidden node keeps its place and resumes when shown again.
    if (!n->element->is_visible()) continue;
    Element& e = *n->element;
    if (profiling) perf::incr(perf::Counter::animate_ticking);
    if (e.tick(dt)) {
      if (profiling) perf::incr(perf::Counter::animate_returning_true);
      more = true;
    }
    if (e.needs_rebuild()) {
      rebuild_pending_.insert(id);
      more = true;
    }
    if (!e.is_animating() && !e.wants_frames()) animating_.erase(id);
  }

  if (profiling) perf::add_time_since(perf::Timer::animate, started);
  return more;
}

}  // namespace qelt2::widget::tree
