#pragma once

#include <memory>

namespace qelt2::signal {

// Called after every stored signal write, inside the write; the window requests a redraw.
// It must not touch any signal.
class ChangeListener {
 public:
  virtual ~ChangeListener() = default;
  virtual void on_change() = 0;
};

// Drops every registered listener, then registers this one.
void set_change_listener(std::shared_ptr<ChangeListener> listener);
void add_change_listener(std::shared_ptr<ChangeListener> listener);
void clear_change_listeners();

}  // namespace qelt2::signal
