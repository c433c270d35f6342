#include "orvel_nuv/pages/readings/loader.h"

#include <fmt/format.h>

#include "orvel_nuv/pages/readings/data_type.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::readings {

namespace {

// The number of the newest load of one page build; read and written on the UI thread only.
using Generation = std::shared_ptr<std::uint64_t>;

std::string query_time(const json::DateTime& at) {
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(at.seconds);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(at.seconds - day);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

std::string period_query(const ReadingsQuery& query) {
  return fmt::format("device_id={}&from={}&to={}", query.device_id.to_string(), query_time(query.from),
                     query_time(query.to));
}

RowPeriod row_period(const ReadingsQuery& query) {
  return query.data_kind == models::DataKind::Hourly ? RowPeriod::Hour : RowPeriod::Day;
}

void apply_readings_result(const ReadingsLoadSignals& signals, const ReadingsQuery& query,
                           const std::vector<models::Reading>& readings,
                           std::vector<models::ReadingOverride> overrides) {
  auto data = std::make_shared<const ReadingsData>(
      build_readings_data(readings, overrides, signals.language.get_untracked(), row_period(query)));
  signals.overrides.set(std::move(overrides));
  signals.readings_data.set(std::move(data));
  signals.loading.set(false);
}

void apply_readings_failure(const ReadingsLoadSignals& signals) {
  signals.readings_data.set(nullptr);
  signals.loading.set(false);
}

void post_reply(ReadingsReply reply, ReadingsQuery query, ReadingsLoadSignals signals, Generation generation,
                std::uint64_t number) {
  auto& log = qelt2::log::logger(VIEW_LOG_TARGET);
  std::vector<models::ReadingOverride> overrides;
  if (reply.overrides)
    overrides = std::move(*reply.overrides);
  else
    log.warn("Не удалось загрузить overrides: {}", reply.overrides.error());
  if (!reply.readings) log.error("Ошибка загрузки показаний: {}", reply.readings.error());
  qelt2::async_runtime::run_on_ui_thread([readings = std::move(reply.readings), overrides = std::move(overrides),
                                          query = std::move(query), signals, generation, number]() mutable {
    if (*generation != number) return;
    if (readings)
      apply_readings_result(signals, query, *readings, std::move(overrides));
    else
      apply_readings_failure(signals);
  });
}

void spawn_load(ReadingsQuery query, const ReadingsLoadSignals& signals, ReadingsSource source, Generation generation) {
  const std::uint64_t number = *generation;
  qelt2::async_runtime::spawn_blocking([query = std::move(query), signals, source = std::move(source),
                                        generation = std::move(generation), number]() mutable {
    ReadingsReply reply = source(query);
    post_reply(std::move(reply), std::move(query), signals, std::move(generation), number);
  });
}

}  // namespace

std::string readings_path(const ReadingsQuery& query) {
  std::string path = "/api/readings?" + period_query(query);
  if (query.data_kind) path += fmt::format("&data_type={}", models::as_str(*query.data_kind));
  return path;
}

std::string overrides_path(const ReadingsQuery& query) { return "/api/readings/overrides?" + period_query(query); }

qelt2::signal::EffectId readings_load_effect(const ReadingsState& state,
                                             qelt2::signal::Signal<std::uint64_t> reload_counter,
                                             const ReadingsLoadSignals& signals, ReadingsSource source) {
  auto generation = std::make_shared<std::uint64_t>(0);
  return qelt2::signal::create_effect([state, reload_counter, signals, source = std::move(source), generation] {
    const std::optional<json::Uuid> device = state.device.get();
    ReadingsQuery query{json::Uuid{}, state.from.get(), state.to.get(), readings_data_kind(state.data_type.get())};
    reload_counter.get();
    ++*generation;
    if (!device) {
      signals.readings_data.set(nullptr);
      signals.overrides.set({});
      // A load still in flight is dropped now, so nothing would clear its flag.
      signals.loading.set(false);
      return;
    }
    query.device_id = *device;
    signals.loading.set(true);
    spawn_load(std::move(query), signals, source, generation);
  });
}

}  // namespace orvel_nuv::pages::readings
