#include "orvel_nuv/models/server_config.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<PollConfig>& PollConfig::json_table() {
  constexpr auto D = json::Presence::Default;
  using S = PollConfig;
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::read_retries>("read_retries", D),
      json::field<&S::connect_retries>("connect_retries", D),
      json::field<&S::connect_timeout_ms>("connect_timeout_ms", D),
      json::field<&S::response_timeout_ms>("response_timeout_ms", D),
      json::field<&S::assembly_timeout_ms>("assembly_timeout_ms", D),
      json::field<&S::overwrite_existing>("overwrite_existing", D),
      json::field<&S::expected_records_per_day>("expected_records_per_day", D),
      json::field<&S::traffic_stats_period_hours>("traffic_stats_period_hours", D),
  };
  static constexpr json::RecordTable<S> TABLE{"struct PollConfig", FIELDS};
  return TABLE;
}

json::Result<PollConfig> PollConfig::deserialize(std::string_view text) { return json::from_text<PollConfig>(text); }
std::string PollConfig::serialize() const { return json::to_compact(*this); }

std::string default_driver_connection() { return "ws://" + std::string(DEFAULT_DRIVER_HOST) + ":9344"; }

const json::RecordTable<OrvelDriverConfig>& OrvelDriverConfig::json_table() {
  constexpr auto D = json::Presence::Default;
  using S = OrvelDriverConfig;
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::connection>("connection", D),
      json::field<&S::enabled>("enabled", D),
      json::field<&S::reconnect_interval_secs>("reconnect_interval_secs", D),
      json::field<&S::time_correction_enabled>("time_correction_enabled", D),
      json::field<&S::time_correction_threshold_secs>("time_correction_threshold_secs", D),
  };
  static constexpr json::RecordTable<S> TABLE{"struct OrvelDriverConfig", FIELDS};
  return TABLE;
}

json::Result<OrvelDriverConfig> OrvelDriverConfig::deserialize(std::string_view text) {
  return json::from_text<OrvelDriverConfig>(text);
}
std::string OrvelDriverConfig::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
