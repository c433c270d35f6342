#pragma once

// The application's navigation state: the current path, the visited paths with a position in
// them, and a flag that the router views poll once per frame.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/guarded.h"

namespace qelt2::widgets::routing {

class Router {
 public:
  explicit Router(std::string initial);

  // Drops the entries after the current one and appends the path; nothing when it is current.
  void navigate(std::string_view path);
  // One step back through the history; false at its first entry. There is no forward step.
  bool back();

  const std::string& current() const { return current_; }
  const std::vector<std::string>& history() const { return history_; }
  std::size_t position() const { return position_; }
  // Outside the router's lock, so that an idle view costs one atomic exchange.
  const std::shared_ptr<std::atomic<bool>>& changed() const { return changed_; }

 private:
  std::string current_;
  std::vector<std::string> history_;
  std::size_t position_ = 0;
  std::shared_ptr<std::atomic<bool>> changed_ = std::make_shared<std::atomic<bool>>(false);
};

// The router shared by the application and every view over it.
using SharedRouter = std::shared_ptr<Guarded<Router>>;

SharedRouter make_router(std::string initial);

}  // namespace qelt2::widgets::routing
