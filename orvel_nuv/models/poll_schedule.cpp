/*
 * Maps a polling rule to and from JSON through a single field table, used for one rule, for lists
 * and for writing. The table's order is both the order of the written keys and the element order
 * when a rule comes as an array, so moving a row changes both.
 */
#include "orvel_nuv/models/poll_schedule.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<PollSchedule>& PollSchedule::json_table() {
  using json::field;
  using S = PollSchedule;
  constexpr auto O = json::Presence::Optional;
  // Like Optional for objects: an absent key and an explicit null both read as no value.
  constexpr auto OD = json::Presence::OptionalDefault;
  // An absent key leaves the member's default, such as priority 0, but null is refused because the
  // member itself cannot be empty.
  constexpr auto D = json::Presence::Default;
  static constexpr json::Field<S> FIELDS[] = {
      field<&S::id>("id"),
      field<&S::name>("name", D),
      field<&S::device_ids>("device_ids"),
      field<&S::interval_secs>("interval_secs"),
      field<&S::cron_expr>("cron_expr", O),
      field<&S::time_of_day>("time_of_day", OD),
      field<&S::days_of_week>("days_of_week", OD),
      field<&S::batch_size>("batch_size", OD),
      field<&S::batch_pause_secs>("batch_pause_secs", OD),
      field<&S::priority>("priority", D),
      field<&S::color>("color", OD),
      field<&S::estimated_duration_secs>("estimated_duration_secs", OD),
      field<&S::enabled>("enabled"),
      field<&S::device_type_filter>("device_type_filter", OD),
      field<&S::data_types>("data_types", OD),
      field<&S::poll_period>("poll_period", D),
      field<&S::retry_delay_mins>("retry_delay_mins", OD),
      field<&S::max_devices_per_poll>("max_devices_per_poll", OD),
      field<&S::created_at>("created_at"),
      field<&S::updated_at>("updated_at"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct PollSchedule", FIELDS};
  return TABLE;
}

json::Result<PollSchedule> PollSchedule::deserialize(std::string_view text) {
  return json::from_text<PollSchedule>(text);
}

json::Result<std::vector<PollSchedule>> PollSchedule::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<PollSchedule>>(text);
}

// Empty members are written as null, so the text reads back to an equal rule.
std::string PollSchedule::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
