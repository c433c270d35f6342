#include "qelt2/signal/runtime.h"

#include <atomic>

#include "qelt2/core/fatal.h"

namespace qelt2::signal {
namespace {

ReactiveRuntime& thread_runtime() {
  thread_local ReactiveRuntime runtime = [] {
    ReactiveRuntime fresh;
    fresh.serial = current_runtime_serial();
    return fresh;
  }();
  return runtime;
}

}  // namespace

std::uint32_t current_runtime_serial() {
  static std::atomic<std::uint32_t> next{1};
  thread_local const std::uint32_t serial = next.fetch_add(1);
  return serial;
}

Hold::Hold() : runtime_(&thread_runtime()) {
  if (runtime_->borrow != 0) fatal("Reactive runtime already in use");
  runtime_->borrow = -1;
}

Hold::~Hold() { runtime_->borrow = 0; }

Read::Read() : runtime_(&thread_runtime()) {
  if (runtime_->borrow < 0) fatal("Reactive runtime already in use");
  ++runtime_->borrow;
}

Read::~Read() { --runtime_->borrow; }

void notify_subscribers(ReactiveRuntime& runtime, SignalId id) {
  const SignalSlot& slot = runtime.signals[id];
  runtime.dirty_nodes.insert(slot.subscribers.begin(), slot.subscribers.end());
  runtime.pending_effects.insert(slot.dependents.begin(), slot.dependents.end());
  for (const auto& listener : runtime.listeners) listener->on_change();
}

void subscribe(ReactiveRuntime& runtime, SignalId id, NodeId node) {
  if (runtime.signals[id].subscribers.insert(node).second) runtime.node_subscriptions[node].push_back(id);
}

void drop_node_subscriptions(ReactiveRuntime& runtime, NodeId node) {
  const auto found = runtime.node_subscriptions.find(node);
  if (found == runtime.node_subscriptions.end()) return;
  for (const SignalId id : found->second) runtime.signals[id].subscribers.erase(node);
  runtime.node_subscriptions.erase(found);
}

}  // namespace qelt2::signal
