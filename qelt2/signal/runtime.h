#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qelt2/core/move_only_function.h"
#include "qelt2/core/node_id.h"
#include "qelt2/signal/change_listener.h"

namespace qelt2::signal {

using SignalId = std::uint64_t;
using EffectId = std::uint64_t;

using EffectCleanup = MoveOnlyFunction<void()>;
using EffectBody = MoveOnlyFunction<std::optional<EffectCleanup>()>;

struct SignalSlot {
  std::any value;
  std::unordered_set<NodeId> subscribers;
  std::unordered_set<EffectId> dependents;
};

struct EffectSlot {
  EffectBody closure;
  std::unordered_set<SignalId> dependencies;
  std::optional<EffectCleanup> cleanup;
  bool alive = true;
  // Set while the body is being called, so disposal keeps the body alive until it returns.
  bool running = false;
};

// The per-thread store of signals and effects and the bookkeeping that ties them to tree nodes.
// Slots are only appended, so every id stays valid for the life of the thread.
struct ReactiveRuntime {
  std::optional<EffectId> current_effect;
  std::vector<SignalSlot> signals;
  std::vector<std::shared_ptr<ChangeListener>> listeners;
  std::vector<NodeId> observers;
  // A deque, so a body being called keeps its address while it creates further effects.
  std::deque<EffectSlot> effects;
  std::vector<NodeId> owners;
  std::unordered_set<NodeId> dirty_nodes;
  std::unordered_set<EffectId> pending_effects;
  std::unordered_map<NodeId, std::vector<EffectId>> owned_effects;
  // The signals each node subscribed to, so dropping a node's subscriptions scans only those.
  std::unordered_map<NodeId, std::vector<SignalId>> node_subscriptions;

  // Tells the handles of this runtime from those of other threads' runtimes.
  std::uint32_t serial = 0;
  // 0 free, > 0 shared readers, -1 held exclusively.
  int borrow = 0;
};

// The serial of the calling thread's runtime, assigned on first use without creating the runtime.
std::uint32_t current_runtime_serial();

// Exclusive access to the calling thread's runtime; a conflicting access stops the program.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  ReactiveRuntime* operator->() const { return runtime_; }
  ReactiveRuntime& operator*() const { return *runtime_; }

 private:
  ReactiveRuntime* runtime_;
};

// Shared access; reads may nest, but not inside a Hold.
class Read {
 public:
  Read();
  ~Read();
  Read(const Read&) = delete;
  Read& operator=(const Read&) = delete;
  const ReactiveRuntime* operator->() const { return runtime_; }
  const ReactiveRuntime& operator*() const { return *runtime_; }

 private:
  ReactiveRuntime* runtime_;
};

// Puts the signal's subscribers into the dirty-node set, its dependents into the pending
// effects, then calls every listener, while the caller holds the runtime.
void notify_subscribers(ReactiveRuntime& runtime, SignalId id);

// Subscribes the node to the signal, keeping the node's reverse index in step.
void subscribe(ReactiveRuntime& runtime, SignalId id, NodeId node);

// Removes the node from every signal it subscribed to.
void drop_node_subscriptions(ReactiveRuntime& runtime, NodeId node);

}  // namespace qelt2::signal
