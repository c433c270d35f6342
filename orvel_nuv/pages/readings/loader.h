#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_override.h"
#include "orvel_nuv/pages/readings/data.h"
#include "orvel_nuv/pages/readings/state.h"
#include "qelt2/core/expected.h"
#include "qelt2/signal/runtime.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::readings {

inline constexpr std::string_view VIEW_LOG_TARGET = "orvel_nuv::pages::readings::readings_view";

// What one load asks the server for.
struct ReadingsQuery {
  json::Uuid device_id;
  json::DateTime from;
  json::DateTime to;
  std::optional<models::DataKind> data_kind;
  bool operator==(const ReadingsQuery&) const = default;
};

// "/api/readings?device_id=…&from=…&to=…[&data_type=…]", times as "%Y-%m-%dT%H:%M:%SZ".
std::string readings_path(const ReadingsQuery& query);
// The same device and period at "/api/readings/overrides", without the kind.
std::string overrides_path(const ReadingsQuery& query);

// A request's records, or the display text of its error.
template <class T>
using Fetched = qelt2::expected<T, std::string>;

struct ReadingsReply {
  Fetched<std::vector<models::Reading>> readings;
  Fetched<std::vector<models::ReadingOverride>> overrides;
};

// Sends both requests of a query and waits for both answers; it runs on the blocking pool.
using ReadingsSource = std::function<ReadingsReply(const ReadingsQuery&)>;

// The page's signals that loads fill; an absent table is a null pointer.
struct ReadingsLoadSignals {
  qelt2::signal::Signal<std::shared_ptr<const ReadingsData>> readings_data;
  qelt2::signal::Signal<std::vector<models::ReadingOverride>> overrides;
  qelt2::signal::Signal<bool> loading;
  qelt2::signal::Signal<i18n::Language> language;
};

// Loads whenever the device, period, data type or reload counter changes, and once at once.
// Each load is numbered: only the answer of the newest is applied, so `loading` stays on until
// it arrives and an older answer arriving late changes nothing.
qelt2::signal::EffectId readings_load_effect(const ReadingsState& state,
                                             qelt2::signal::Signal<std::uint64_t> reload_counter,
                                             const ReadingsLoadSignals& signals, ReadingsSource source);

}  // namespace orvel_nuv::pages::readings
