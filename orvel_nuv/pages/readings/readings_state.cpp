/*
 * Moves the page's choices between signals and the saved settings. The kind, preset and A4 flag
 * are remembered; the period is not, and is worked out from the preset and today's date on each
 * load. An effect subscribed to the three remembered signals does the saving.
 */
#include "orvel_nuv/pages/readings/readings_state.h"

#include "orvel_nuv/pages/readings/date_range.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/core/log.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::readings {

namespace {

// Reads the clock on every call, so the same preset gives a new period once the date has moved on.
// On 10 February 2024 a quarter runs from 1 January to 31 March, 23:59:59.
DateRange current_range(ReadingsPreset preset) {
  return date_range_for_preset(preset, qelt2::async_runtime::wall_clock().now());
}

}  // namespace

ReadingsState load_readings_state(config::SharedSettings& settings, std::optional<json::Uuid> device) {
  // Copies the saved choices under the lock and lets it go before any signal is created.
  const config::UiState saved = settings.with_lock([](const config::Settings& s) { return s.ui_state; });
  const ReadingsPreset preset = parse_saved_preset(saved.readings_preset);
  const DateRange range = current_range(preset);
  return ReadingsState{
      .device = qelt2::signal::Signal(device),
      .data_type = qelt2::signal::Signal(saved.readings_data_type),
      .preset = qelt2::signal::Signal(preset),
      .from = qelt2::signal::Signal(range.from),
      .to = qelt2::signal::Signal(range.to),
      .page_layout_a4 = qelt2::signal::Signal(saved.readings_page_layout_a4),
      .print_preview_open = qelt2::signal::Signal(false),
  };
}

void save_readings_state(const ReadingsState& state, config::SharedSettings& settings) {
  // The signals are read before the lock is taken, untracked, so a caller inside an effect gains
  // no subscriptions from here.
  const std::size_t data_type = state.data_type.get_untracked();
  const ReadingsPreset preset = state.preset.get_untracked();
  const bool a4 = state.page_layout_a4.get_untracked();
  settings.with_lock([&](config::Settings& s) {
    s.ui_state.readings_data_type = data_type;
    s.ui_state.readings_preset = std::string(saved_name(preset));
    s.ui_state.readings_page_layout_a4 = a4;
    // Saving under the lock keeps another thread from changing the settings between the update and
    // the write.
    if (auto saved = config::save(s, settings.file()); !saved)
      qelt2::log::logger(STATE_LOG_TARGET).warn("Не удалось сохранить настройки readings: {}", saved.error());
  });
}

qelt2::signal::EffectId readings_save_effect(const ReadingsState& state,
                                             std::shared_ptr<config::SharedSettings> settings) {
  return qelt2::signal::create_effect([state, settings = std::move(settings)] {
    // These reads are only for subscribing: save_readings_state reads untracked, so without them
    // the effect would run once and never again. The period, device and preview flag are left out,
    // as they are not saved.
    state.data_type.get();
    state.preset.get();
    state.page_layout_a4.get();
    save_readings_state(state, *settings);
  });
}

void set_readings_preset(const ReadingsState& state, ReadingsPreset preset) {
  state.preset.set(preset);
  // Custom leaves the dates as they are, so the user goes on editing from the period already
  // shown.
  if (preset == ReadingsPreset::Custom) return;
  const DateRange range = current_range(preset);
  state.from.set(range.from);
  state.to.set(range.to);
}

}  // namespace orvel_nuv::pages::readings
