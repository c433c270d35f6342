/*
 * Numbers elements from one atomic counter, so concurrent callers get distinct ids.
 */
#include "qelt2/widget/element_base.h"

#include <atomic>

namespace qelt2::widget {

NodeId next_provisional_id() {
  static std::atomic<NodeId> counter{0};
  // fetch_add returns the old value; adding one keeps 0 unissued.
  return counter.fetch_add(1) + 1;
}

}  // namespace qelt2::widget
