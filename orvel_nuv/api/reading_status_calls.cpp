#include "orvel_nuv/api/reading_status_calls.h"

#include <fmt/format.h>

#include "qelt2/core/log.h"

namespace orvel_nuv::api {

ApiResult<std::vector<models::DeviceReadingStatus>> get_reading_status(const ApiClient& client, std::int32_t year,
                                                                       std::uint32_t month) {
  qelt2::log::logger(CLIENT_LOG_TARGET).info("API GET /api/devices/reading-status year={} month={}", year, month);
  auto reply = client.fetch<models::DeviceReadingStatusResponse>(
      {"GET", fmt::format("/api/devices/reading-status?year={}&month={}", year, month)});
  if (!reply) return qelt2::unexpected(std::move(reply.error()));
  return std::move(reply->statuses);
}

}  // namespace orvel_nuv::api
