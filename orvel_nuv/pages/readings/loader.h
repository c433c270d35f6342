#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/components/load_failure/load_state.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/reading_override.h"
#include "orvel_nuv/pages/readings/readings_data.h"
#include "orvel_nuv/pages/readings/readings_state.h"
#include "qelt2/signal/runtime.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::readings {

// The page's signals that loads fill; an absent table is a null pointer.
struct ReadingsLoadSignals {
  qelt2::signal::Signal<std::shared_ptr<const ReadingsData>> readings_data;
  qelt2::signal::Signal<std::vector<models::ReadingOverride>> overrides;
  // The newest load.
  qelt2::signal::Signal<components::load_failure::LoadState> load;
  qelt2::signal::Signal<i18n::Language> language;
};

// Loads whenever the device, period, data type or reload counter changes, and once at once;
// without a device, or with a start after the end, nothing is asked and the table is emptied.
// Each load is numbered: only the answer of the newest is applied, so `load` stays loading until
// it arrives and an older answer arriving late changes nothing.
qelt2::signal::EffectId readings_load_effect(const ReadingsState& state,
                                             qelt2::signal::Signal<std::uint64_t> reload_counter,
                                             const ReadingsLoadSignals& signals, api::ApiClient client);

}  // namespace orvel_nuv::pages::readings
