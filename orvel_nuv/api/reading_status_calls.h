#pragma once

#include <cstdint>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/reading_status.h"

namespace orvel_nuv::api {

// The reading completeness of every device in one month (1 to 12).
ApiResult<std::vector<models::DeviceReadingStatus>> get_reading_status(const ApiClient& client, std::int32_t year,
                                                                       std::uint32_t month);

}  // namespace orvel_nuv::api
