/*
 * Maps the scheduler's settings to JSON keys; one table serves both deserialize and serialize, so
 * a renamed key changes what is accepted and what is sent.
 */
#include "orvel_nuv/models/scheduler_config.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<SchedulerConfig>& SchedulerConfig::json_table() {
  using json::Presence;
  using S = SchedulerConfig;
  // id and updated_at are the two fields that must be present. None is marked omitted_when_empty,
  // so an empty limit or quiet hour keeps its key when written.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::id>("id"),
      json::field<&S::max_concurrent_connections>("max_concurrent_connections", Presence::Default),
      json::field<&S::daily_traffic_limit_mb>("daily_traffic_limit_mb", Presence::OptionalDefault),
      json::field<&S::retry_on_failure>("retry_on_failure", Presence::Default),
      json::field<&S::retry_delay_secs>("retry_delay_secs", Presence::Default),
      json::field<&S::quiet_hours_start>("quiet_hours_start", Presence::OptionalDefault),
      json::field<&S::quiet_hours_end>("quiet_hours_end", Presence::OptionalDefault),
      json::field<&S::updated_at>("updated_at"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct SchedulerConfig", FIELDS};
  return TABLE;
}

json::Result<SchedulerConfig> SchedulerConfig::deserialize(std::string_view text) {
  return json::from_text<SchedulerConfig>(text);
}

std::string SchedulerConfig::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
