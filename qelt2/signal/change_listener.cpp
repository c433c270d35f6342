#include "qelt2/signal/change_listener.h"

#include "qelt2/signal/runtime.h"

namespace qelt2::signal {

void set_change_listener(std::shared_ptr<ChangeListener> listener) {
  Hold runtime;
  runtime->listeners.clear();
  runtime->listeners.push_back(std::move(listener));
}

void add_change_listener(std::shared_ptr<ChangeListener> listener) {
  Hold runtime;
  runtime->listeners.push_back(std::move(listener));
}

void clear_change_listeners() {
  Hold runtime;
  runtime->listeners.clear();
}

}  // namespace qelt2::signal
