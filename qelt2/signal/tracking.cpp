/*
 * Keeps the stack of rebuilding nodes and the dirty set in the calling thread's runtime, taking
 * hold of it anew in each call.
 */
#include "qelt2/signal/tracking.h"

#include "qelt2/signal/runtime.h"

namespace qelt2::signal {

void begin_tracking(NodeId node) {
  Hold runtime;
  drop_node_subscriptions(*runtime, node);
  runtime->observers.push_back(node);
}

void end_tracking() {
  Hold runtime;
  if (!runtime->observers.empty()) runtime->observers.pop_back();
}

bool has_dirty_nodes() { return !Read()->dirty_nodes.empty(); }

std::vector<NodeId> dirty_nodes() {
  Read runtime;
  return {runtime->dirty_nodes.begin(), runtime->dirty_nodes.end()};
}

bool is_node_dirty(NodeId node) { return Read()->dirty_nodes.contains(node); }

void clear_node_dirty(NodeId node) { Hold()->dirty_nodes.erase(node); }

void mark_all_dirty() {
  Hold runtime;
  for (const auto& [node, signals] : runtime->node_subscriptions) runtime->dirty_nodes.insert(node);
  // The runtime is still held here, so a listener that reads or writes a signal stops the program.
  for (const auto& listener : runtime->listeners) listener->on_change();
}

}  // namespace qelt2::signal
