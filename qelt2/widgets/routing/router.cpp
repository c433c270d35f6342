/*
 * Walks a position through the list of visited paths, keeps current_ equal to the entry there, and
 * raises the shared flag on a change of position.
 */
#include "qelt2/widgets/routing/router.h"

namespace qelt2::widgets::routing {

Router::Router(std::string initial) : current_(std::move(initial)), history_{current_} {}

void Router::navigate(std::string_view path) {
  if (path == current_) return;
  // With a, b, c at position 0, navigating to d leaves a, d.
  history_.resize(position_ + 1);
  history_.emplace_back(path);
  position_ = history_.size() - 1;
  current_ = path;
  changed_->store(true);
}

bool Router::back() {
  if (position_ == 0) return false;
  --position_;
  current_ = history_[position_];
  changed_->store(true);
  return true;
}

SharedRouter make_router(std::string initial) { return std::make_shared<Guarded<Router>>(std::move(initial)); }

}  // namespace qelt2::widgets::routing
