#include "orvel_nuv/models/server_status.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

namespace {

// The server counts these in its pointer-sized integer; errors name it so.
struct SizeCodec {
  static json::Result<void> read(json::Reader& r, std::uint64_t& out) {
    return json::assign(json::read_unsigned(r, UINT64_MAX, "usize"), out);
  }
  static json::Result<void> read(const json::Value& v, std::uint64_t& out) {
    return json::assign(json::value_unsigned(v, UINT64_MAX, "usize"), out);
  }
};

}  // namespace

const json::RecordTable<StartPollResponse>& StartPollResponse::json_table() {
  static constexpr json::Field<StartPollResponse> FIELDS[] = {
      json::field<&StartPollResponse::session_id>("session_id"),
  };
  static constexpr json::RecordTable<StartPollResponse> TABLE{"struct StartPollResponse", FIELDS};
  return TABLE;
}

json::Result<StartPollResponse> StartPollResponse::deserialize(std::string_view text) {
  return json::from_text<StartPollResponse>(text);
}

const json::RecordTable<StopPollResponse>& StopPollResponse::json_table() {
  static constexpr json::Field<StopPollResponse> FIELDS[] = {
      json::field<&StopPollResponse::stopped>("stopped"),
  };
  static constexpr json::RecordTable<StopPollResponse> TABLE{"struct StopPollResponse", FIELDS};
  return TABLE;
}

json::Result<StopPollResponse> StopPollResponse::deserialize(std::string_view text) {
  return json::from_text<StopPollResponse>(text);
}

const json::RecordTable<ServerStatus>& ServerStatus::json_table() {
  using json::field;
  static constexpr json::Field<ServerStatus> FIELDS[] = {
      field<&ServerStatus::version>("version"),
      field<&ServerStatus::uptime_secs>("uptime_secs"),
      field<&ServerStatus::active_connections, SizeCodec>("active_connections"),
      field<&ServerStatus::devices_total, SizeCodec>("devices_total"),
      field<&ServerStatus::devices_online, SizeCodec>("devices_online"),
  };
  static constexpr json::RecordTable<ServerStatus> TABLE{"struct ServerStatus", FIELDS};
  return TABLE;
}

json::Result<ServerStatus> ServerStatus::deserialize(std::string_view text) {
  return json::from_text<ServerStatus>(text);
}

}  // namespace orvel_nuv::models
