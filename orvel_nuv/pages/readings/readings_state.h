#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/pages/readings/preset.h"
#include "qelt2/signal/runtime.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::readings {

inline constexpr std::string_view STATE_LOG_TARGET = "orvel_nuv::pages::readings::state";

// The readings page's choices, created once per page build.
struct ReadingsState {
  qelt2::signal::Signal<std::optional<json::Uuid>> device;
  // 0 daily, 1 hourly, 2 monthly; any other index reads as daily.
  qelt2::signal::Signal<std::size_t> data_type;
  qelt2::signal::Signal<ReadingsPreset> preset;
  qelt2::signal::Signal<json::DateTime> from;
  qelt2::signal::Signal<json::DateTime> to;
  qelt2::signal::Signal<bool> page_layout_a4;
  qelt2::signal::Signal<bool> print_preview_open;
};

// The saved choices and the current period of the saved preset (a saved custom gives the month).
ReadingsState load_readings_state(config::SharedSettings& settings, std::optional<json::Uuid> device);

// Writes the data type, preset and A4 flag into the configuration and saves the file; a failed
// save is logged and the values stay in memory.
void save_readings_state(const ReadingsState& state, config::SharedSettings& settings);

// Saves the three remembered choices once at once and again whenever one of them changes.
qelt2::signal::EffectId readings_save_effect(const ReadingsState& state,
                                             std::shared_ptr<config::SharedSettings> settings);

// Stores the preset and, unless it is custom, the period it gives today (UTC).
void set_readings_preset(const ReadingsState& state, ReadingsPreset preset);

}  // namespace orvel_nuv::pages::readings
