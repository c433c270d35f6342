/*
 * Keeps the readings table in step with the toolbar's choices. An effect reads the choices, raises
 * a shared load number and either empties the table or starts a request. The answer comes back
 * through a closure that remembers its own number and fills the page's signals only if that number
 * is still the newest.
 */
#include "orvel_nuv/pages/readings/loader.h"

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/pages/readings/data_type.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::readings {
using components::load_failure::LoadState;

namespace {

// The number of the newest load of one page build; read and written on the UI thread only.
using Generation = std::shared_ptr<std::uint64_t>;

RowPeriod row_period(const api::ReadingsQuery& query) {
  return query.data_kind == models::DataKind::Hourly ? RowPeriod::Hour : RowPeriod::Day;
}

void apply_readings_result(const ReadingsLoadSignals& signals, RowPeriod period, api::LoadedReadings loaded) {
  // The table is built first because it reads the overrides that the next statement moves away.
  auto data = std::make_shared<const ReadingsData>(
      build_readings_data(loaded.readings, loaded.overrides, signals.language.get_untracked(), period));
  signals.overrides.set(std::move(loaded.overrides));
  signals.readings_data.set(std::move(data));
  signals.load.set(LoadState::loaded());
}

// Only the table is cleared; the overrides signal keeps its earlier value.
void apply_readings_failure(const ReadingsLoadSignals& signals) {
  signals.readings_data.set(nullptr);
  signals.load.set(LoadState::failed("readings.load_failed"));
}

void start_load(const api::ApiClient& client, api::ReadingsQuery query, const ReadingsLoadSignals& signals,
                Generation generation) {
  // Period and number are captured by value here: the query is moved away below, and the counter
  // may have grown by the time the answer arrives.
  auto apply = [signals, period = row_period(query), generation,
                number = *generation](std::optional<api::LoadedReadings> loaded) {
    // If load 1 is still out when the device changes, the counter becomes 2 and answer 1 ends
    // here, whether it succeeded or failed.
    if (*generation != number) return;
    if (loaded)
      apply_readings_result(signals, period, std::move(*loaded));
    else
      apply_readings_failure(signals);
  };
  api::readings_load_task(client, std::move(query), std::move(apply));
}

}  // namespace

qelt2::signal::EffectId readings_load_effect(const ReadingsState& state,
                                             qelt2::signal::Signal<std::uint64_t> reload_counter,
                                             const ReadingsLoadSignals& signals, api::ApiClient client) {
  // Shared by the effect and the closures of pending loads, so it lives as long as any of them;
  // the first run makes it 1.
  auto generation = std::make_shared<std::uint64_t>(0);
  return qelt2::signal::create_effect([state, reload_counter, signals, client = std::move(client), generation] {
    // The choices are read before the early return, so that a run that asks for nothing still
    // reacts when one of them changes.
    const std::optional<json::Uuid> device = state.device.get();
    api::ReadingsQuery query{json::Uuid{}, state.from.get(), state.to.get(), readings_data_kind(state.data_type.get())};
    reload_counter.get();
    // Raised even when nothing is requested; otherwise a late answer for the former device would
    // fill the emptied table.
    ++*generation;
    // A period that ends before it starts holds nothing; the toolbar says why.
    if (!device || query.from > query.to) {
      signals.readings_data.set(nullptr);
      signals.overrides.set({});
      // A load still in flight is dropped now, so nothing else would end it.
      signals.load.set(LoadState::loaded());
      return;
    }
    query.device_id = *device;
    signals.load.set(LoadState::loading());
    start_load(client, std::move(query), signals, generation);
  });
}

}  // namespace orvel_nuv::pages::readings
