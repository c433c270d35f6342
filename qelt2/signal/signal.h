#pragma once

#include <any>
#include <cstdint>
#include <utility>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/fatal.h"
#include "qelt2/signal/runtime.h"
#include "qelt2/signal/value_equality.h"

namespace qelt2::signal {

// Reports a write whose handle belongs to another thread's runtime and is passed to the queue.
void log_foreign_write(SignalId id);
// Reports a posted write that reached a thread whose runtime does not hold the signal.
void log_dropped_write(SignalId id);

// Subscribes the observing node and the running effect to the signal.
void track_read(ReactiveRuntime& runtime, SignalId id);

// A copyable handle to a typed value in the reactive runtime of the thread that created it.
// Reading it while a node rebuilds or an effect runs subscribes that node or effect; writes
// notify only when something may have changed. Handles are never freed.
template <class T>
class Signal {
 public:
  // Creates the signal in the calling thread's runtime.
  explicit Signal(T initial) : runtime_(current_runtime_serial()) {
    Hold runtime;
    id_ = runtime->signals.size();
    runtime->signals.emplace_back().value = std::move(initial);
  }

  // A handle to a signal that already exists in the calling thread's runtime. Every access
  // checks the stored type, so a wrong T stops the program instead of misreading the value.
  static Signal from_id(SignalId id) { return Signal(id, current_runtime_serial()); }

  SignalId id() const { return id_; }

  // A tracked read: subscribes the observing node and the running effect.
  T get() const {
    Hold runtime;
    SignalSlot& slot = owned_slot(*runtime);
    track_read(*runtime, id_);
    return typed(slot);
  }

  T get_untracked() const {
    Read runtime;
    return typed(owned_slot(*runtime));
  }

  // Subscribes the node without reading; a handle the runtime does not hold is ignored.
  void subscribe_node(NodeId node) const {
    Hold runtime;
    if (owned(*runtime) && id_ < runtime->signals.size()) subscribe(*runtime, id_, node);
  }

  // Stores the value and notifies, unless it equals the stored one.
  void set(T value) const {
    if (!owned_here()) return post_foreign(std::move(value), &Signal::set);
    Hold runtime;
    T& stored = typed(owned_slot(*runtime));
    if (values_equal(stored, value)) return;
    stored = std::move(value);
    notify_subscribers(*runtime, id_);
  }

  // Stores the value and notifies without comparing.
  void set_always(T value) const {
    if (!owned_here()) return post_foreign(std::move(value), &Signal::set_always);
    Hold runtime;
    typed(owned_slot(*runtime)) = std::move(value);
    notify_subscribers(*runtime, id_);
  }

  // Edits the stored value in place, then notifies whether or not the edit changed it. The edit
  // runs while the runtime is held and must not touch any signal.
  template <class Edit>
  void update(Edit&& edit) const {
    Hold runtime;
    std::forward<Edit>(edit)(typed(owned_slot(*runtime)));
    notify_subscribers(*runtime, id_);
  }

  // `set` from any thread: at once on the thread that owns the signal, else posted to the UI
  // thread and applied when its queue is drained.
  void set_anywhere(T value) const {
    if (owned_here()) return set(std::move(value));
    post(std::move(value), &Signal::set);
  }

  void set_always_anywhere(T value) const {
    if (owned_here()) return set_always(std::move(value));
    post(std::move(value), &Signal::set_always);
  }

 private:
  using Write = void (Signal::*)(T) const;

  Signal(SignalId id, std::uint32_t runtime) : id_(id), runtime_(runtime) {}

  bool owned(const ReactiveRuntime& runtime) const { return runtime.serial == runtime_; }
  bool owned_here() const { return current_runtime_serial() == runtime_; }

  SignalSlot& owned_slot(ReactiveRuntime& runtime) const {
    if (!owned(runtime) || id_ >= runtime.signals.size()) fatal("Signal used outside the thread that created it");
    return runtime.signals[id_];
  }
  const SignalSlot& owned_slot(const ReactiveRuntime& runtime) const {
    return owned_slot(const_cast<ReactiveRuntime&>(runtime));
  }

  static T& typed(SignalSlot& slot) {
    T* value = std::any_cast<T>(&slot.value);
    if (!value) fatal("Signal type mismatch");
    return *value;
  }
  static const T& typed(const SignalSlot& slot) { return typed(const_cast<SignalSlot&>(slot)); }

  void post_foreign(T value, Write write) const {
    log_foreign_write(id_);
    post(std::move(value), write);
  }

  void post(T value, Write write) const {
    async_runtime::run_on_ui_thread([signal = *this, value = std::move(value), write]() mutable {
      if (!signal.owned_here()) return log_dropped_write(signal.id_);
      (signal.*write)(std::move(value));
    });
  }

  SignalId id_ = 0;
  std::uint32_t runtime_;
};

}  // namespace qelt2::signal
