/*
 * Links a tracked read to the innermost observing node and the running effect, and logs writes
 * that arrive on the wrong thread.
 */
#include "qelt2/signal/signal.h"

#include "qelt2/core/log.h"

namespace qelt2::signal {
namespace {

constexpr std::string_view LOG_TARGET = "qelt2::signal";

}  // namespace

void log_foreign_write(SignalId id) {
  log::logger(LOG_TARGET).warn("Signal {} written outside the thread that created it; posting the write", id);
}

void log_dropped_write(SignalId id) {
  log::logger(LOG_TARGET).error("Posted write of signal {} reached a thread that does not hold it; dropped", id);
}

void track_read(ReactiveRuntime& runtime, SignalId id) {
  if (!runtime.observers.empty()) subscribe(runtime, id, runtime.observers.back());
  if (!runtime.current_effect) return;
  const EffectId effect = *runtime.current_effect;
  if (!runtime.effects[effect].alive) return;
  // The link is kept on both sides, signal to effect and effect to signal; an effect no longer
  // alive gains none.
  runtime.signals[id].dependents.insert(effect);
  runtime.effects[effect].dependencies.insert(id);
}

}  // namespace qelt2::signal
