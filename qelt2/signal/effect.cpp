#include "qelt2/signal/effect.h"

#include <algorithm>
#include <vector>

namespace qelt2::signal {
namespace {

void drop_dependencies(ReactiveRuntime& runtime, EffectId id) {
  for (const SignalId signal : std::exchange(runtime.effects[id].dependencies, {})) {
    if (signal < runtime.signals.size()) runtime.signals[signal].dependents.erase(id);
  }
}

void run_cleanup(ReactiveRuntime& runtime, EffectId id) {
  if (auto cleanup = std::exchange(runtime.effects[id].cleanup, std::nullopt)) (*cleanup)();
}

// Disposes the node's effects; their bodies are handed back so they die outside the hold.
std::vector<EffectBody> dispose_owned_effects(ReactiveRuntime& runtime, NodeId node) {
  std::vector<EffectBody> bodies;
  const auto found = runtime.owned_effects.find(node);
  if (found == runtime.owned_effects.end()) return bodies;
  const std::vector<EffectId> owned = std::move(found->second);
  runtime.owned_effects.erase(found);
  for (const EffectId id : owned) {
    EffectSlot& slot = runtime.effects[id];
    if (!slot.alive) continue;
    run_cleanup(runtime, id);
    slot.alive = false;
    drop_dependencies(runtime, id);
    runtime.pending_effects.erase(id);
    if (!slot.running) bodies.push_back(std::move(slot.closure));
  }
  return bodies;
}

}  // namespace

EffectId create_effect(EffectBody body) {
  EffectId id;
  {
    Hold runtime;
    id = runtime->effects.size();
    runtime->effects.emplace_back().closure = std::move(body);
    if (!runtime->owners.empty()) runtime->owned_effects[runtime->owners.back()].push_back(id);
  }
  cleanup_effect(id);
  if (EffectRun run = run_effect(id); run.ran && run.cleanup) set_effect_cleanup(id, std::move(*run.cleanup));
  return id;
}

EffectRun run_effect(EffectId id) {
  {
    Read runtime;
    if (id >= runtime->effects.size() || !runtime->effects[id].alive) return {};
  }
  std::vector<NodeId> observers;
  std::optional<EffectId> outer;
  EffectSlot* slot;
  {
    Hold runtime;
    observers = std::exchange(runtime->observers, {});
    outer = std::exchange(runtime->current_effect, id);
    slot = &runtime->effects[id];
    slot->running = true;
  }
  std::optional<EffectCleanup> cleanup = slot->closure();
  {
    Hold runtime;
    slot->running = false;
    runtime->current_effect = outer;
    runtime->observers = std::move(observers);
  }
  return {.ran = true, .cleanup = std::move(cleanup)};
}

void cleanup_effect(EffectId id) {
  Hold runtime;
  if (id >= runtime->effects.size() || !runtime->effects[id].alive) return;
  run_cleanup(*runtime, id);
  drop_dependencies(*runtime, id);
}

void set_effect_cleanup(EffectId id, EffectCleanup cleanup) {
  Hold runtime;
  if (id < runtime->effects.size()) runtime->effects[id].cleanup = std::move(cleanup);
}

void push_owner(NodeId node) {
  std::vector<EffectBody> disposed;
  Hold runtime;
  disposed = dispose_owned_effects(*runtime, node);
  runtime->owners.push_back(node);
}

void pop_owner() {
  Hold runtime;
  if (!runtime->owners.empty()) runtime->owners.pop_back();
}

void dispose_scope(NodeId node) {
  std::vector<EffectBody> disposed;
  Hold runtime;
  runtime->dirty_nodes.erase(node);
  drop_node_subscriptions(*runtime, node);
  disposed = dispose_owned_effects(*runtime, node);
}

void run_pending_effects() {
  constexpr int MAX_EFFECT_PASSES = 8;
  for (int pass_number = 0; pass_number < MAX_EFFECT_PASSES; ++pass_number) {
    std::vector<EffectId> pass;
    {
      Hold runtime;
      pass.assign(runtime->pending_effects.begin(), runtime->pending_effects.end());
      runtime->pending_effects.clear();
    }
    if (pass.empty()) return;
    std::sort(pass.begin(), pass.end());
    for (const EffectId id : pass) {
      cleanup_effect(id);
      if (EffectRun run = run_effect(id); run.ran && run.cleanup) set_effect_cleanup(id, std::move(*run.cleanup));
    }
  }
}

bool has_pending_effects() { return !Read()->pending_effects.empty(); }

}  // namespace qelt2::signal
