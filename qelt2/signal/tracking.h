#pragma once

#include <vector>

#include "qelt2/core/node_id.h"

namespace qelt2::signal {


// A rebuilding node: begin_tracking drops the node's old subscriptions and makes it the
// observer, so the tracked reads of the new build subscribe it to exactly what it reads.
void begin_tracking(NodeId node);
void end_tracking();

bool has_dirty_nodes();
// A copy of the dirty-node set in no defined order; the set is left as it is.
std::vector<NodeId> dirty_nodes();
bool is_node_dirty(NodeId node);
void clear_node_dirty(NodeId node);

// Marks every subscribed node dirty and calls the listeners; effects are not touched.
void mark_all_dirty();

}  // namespace qelt2::signal
