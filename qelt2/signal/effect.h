#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "qelt2/signal/runtime.h"

namespace qelt2::signal {

// Registers the body and runs it once before returning; it reruns, after its previous cleanup,
// whenever a signal it read in its last run changes and the pending effects are drained.
// Effects created while a node builds under `with_owner` are disposed with that node.
EffectId create_effect(EffectBody body);

// The same for a body that hands back no cleanup.
template <class F>
requires std::is_void_v<std::invoke_result_t<F&>> EffectId create_effect(F body) {
  return create_effect(EffectBody([body = std::move(body)]() mutable -> std::optional<EffectCleanup> {
    body();
    return std::nullopt;
  }));
}

struct EffectRun {
  bool ran = false;
  std::optional<EffectCleanup> cleanup;
};

// Runs the body of a live effect with tracking; the outer effect, if any, is tracked again after.
EffectRun run_effect(EffectId id);

// Runs and destroys the stored cleanup of a live effect and drops its dependencies.
void cleanup_effect(EffectId id);

// Destroys the stored cleanup without running it and stores the new one.
void set_effect_cleanup(EffectId id, EffectCleanup cleanup);

void push_owner(NodeId node);
void pop_owner();

// Runs the build with the node as the owner of the effects created in it. The effects of the
// node's previous build are disposed first: each build replaces what the last one made.
template <class Build>
auto with_owner(NodeId node, Build&& build) {
  push_owner(node);
  struct Pop {
    ~Pop() { pop_owner(); }
  } pop;
  return std::forward<Build>(build)();
}

// Drops the node's dirty mark and subscriptions and disposes the effects it owns: their
// cleanups run once and their bodies never run again.
void dispose_scope(NodeId node);

// Reruns pending effects in passes until none is pending, at most 8 passes: effects made
// pending by the bodies run in a later pass, and what an endless chain leaves stays pending.
void run_pending_effects();
bool has_pending_effects();

}  // namespace qelt2::signal
